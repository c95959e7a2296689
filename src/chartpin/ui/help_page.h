// Chartpin's help page: the workflow from opening a map to loading it in
// Glidex, shown in a window of its own.
#pragma once

#include <QString>
#include <QWidget>

namespace glidex {

// The page, HTML.
QString ChartpinHelpHtml();

// A window over `parent` showing the page; closing it hides it.
QWidget* MakeHelpWindow(QWidget* parent);

}  // namespace glidex
