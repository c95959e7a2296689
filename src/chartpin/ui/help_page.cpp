/*
 * Produces Chartpin's help text as one fixed HTML page and wraps it in a non-modal dialog.
 * ChartpinHelpHtml supplies the page, and MakeHelpWindow puts it in a text browser above a Close
 * button. The dialog is parented to the caller's widget and returned unshown. Close only hides it,
 * so the same window can be shown again.
 */
#include "chartpin/ui/help_page.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace glidex {

// A raw string literal, so the quotes and HTML entities such as &gt; reach the text browser
// exactly as written.
QString ChartpinHelpHtml() {
  return R"(<h2>Chartpin: calibrating a chart for Glidex</h2>
<p>Chartpin ties a chart bitmap to latitudes and longitudes so that Glidex can draw
it in its MAP view.</p>
<ol>
<li><b>Open the map.</b> Choose <i>File &gt; Load map</i> and pick a <tt>.bmp</tt> chart
from any folder (other picture formats are offered too). Drag the chart with the left
mouse button to see its hidden parts.</li>
<li><b>Start the calibration.</b> Choose <i>File &gt; Calibrate</i>. The view jumps to the
chart's top-right corner and a blue line marks a square there.</li>
<li><b>The north-east point.</b> Click a point whose position you know (a graticule
crossing is best) within the marked square. A point outside it also works, with
less accuracy. Enter its latitude and longitude: set N or S and W or E with their
buttons, type the whole degrees and the minutes (with decimals, such as 30.5).</li>
<li><b>The south-west point.</b> The view jumps to the bottom-left corner: do the same
for a known point there.</li>
<li><b>The calibration file.</b> Chartpin writes it beside the map, under the map's name
with the suffix <tt>.ndx</tt> (<tt>chart.bmp</tt> gives <tt>chart.ndx</tt>), reads it back
to check it, and says "Map is now calibrated". It also writes a world file
(<tt>chart.bpw</tt> for <tt>chart.bmp</tt>) so that GIS programs place the chart too.
Cancel in the coordinate dialog abandons the calibration and writes nothing.</li>
<li><b>Copy both files</b> (the bitmap and its <tt>.ndx</tt> file) to the Vyra folder of the
device (<tt>My Documents/Vyra</tt>) or to the root folder of a storage card.</li>
<li><b>Load it in Glidex.</b> Choose <i>Utils &gt; Maps &gt; Load</i> and pick the map: Glidex registers it from its calibration file ("Map auto-calibrated") and from then
on shows it in the MAP view wherever it covers the aircraft's position.</li>
</ol>
<p>Both points must differ in pixel column and row, in latitude and longitude, and the
north-east one must lie north and east of the other.</p>)";
}

QWidget* MakeHelpWindow(QWidget* parent) {
  auto* d = new QDialog(parent);
  d->setWindowTitle("Chartpin help");
  // Non-modal, so the main window stays usable while the help is open.
  d->setModal(false);
  auto* text = new QTextBrowser(d);
  // The object name lets other code look the browser up with findChild.
  text->setObjectName("helpText");
  text->setHtml(ChartpinHelpHtml());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, d);
  // The Close button has the reject role, so it emits rejected. Hiding the dialog instead of
  // deleting it keeps it for the next showing.
  QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::hide);
  auto* box = new QVBoxLayout(d);
  box->addWidget(text);
  box->addWidget(buttons);
  d->resize(520, 460);
  return d;
}

}  // namespace glidex
