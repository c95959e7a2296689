// The data boxes painted into an offscreen client area, probed pixel by pixel.
#include "display/ui/data_boxes.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QFontMetrics>
#include <QPainter>

namespace glidex {
namespace {

const QColor kBlue(0, 0, 255);  // what the view had drawn before the boxes

QImage Paint(const DataBoxTexts& texts, bool mapColours) {
  QImage img(240, 268, QImage::Format_RGB32);
  img.fill(kBlue);
  QPainter p(&img);
  DrawDataBoxes(p, texts, mapColours);
  p.end();
  return img;
}

// How many pixels of `rect` have exactly `colour`.
int Count(const QImage& img, const QRect& rect, const QColor& colour) {
  int n = 0;
  const QRect r = rect.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += img.pixelColor(x, y) == colour;
  }
  return n;
}

DataBoxTexts Full() {
  DataBoxTexts t;
  t.name = "ALPHA";
  t.distance = " 12.3nm";
  t.ete = "0:06";
  t.trackLabel = " DTK:";
  t.track = "088°";
  t.xte = "8.8R";
  t.gsp = "120kt";
  return t;
}

TEST(DataBoxesTest, ColoursOfTheViews) {
  struct Case {
    bool map;
    QColor ink, paper;
  };
  const Case cases[] = {{true, Qt::black, Qt::white}, {false, QColor(0, 255, 0), Qt::black}};
  for (const Case& c : cases) {
    const QImage img = Paint(Full(), c.map);
    // Only the ink, the paper and the red of the cross-track error appear.
    for (const QRect& box : {kDataTopBox, kDataBotBox}) {
      const int area = box.intersected(img.rect()).width() * box.intersected(img.rect()).height();
      const int ink = Count(img, box, c.ink), paper = Count(img, box, c.paper);
      const int red = Count(img, box, QColor(255, 0, 0));
      EXPECT_GT(ink, 0) << c.map;
      EXPECT_EQ(ink + paper + red, area) << c.map;
    }
    // Labels in their fields: "ETE:" and "GSP:".
    EXPECT_GT(Count(img, QRect(180, 0, 26, 20), c.ink), 0) << c.map;
    EXPECT_GT(Count(img, QRect(171, 248, 29, 20), c.ink), 0) << c.map;
  }
}

TEST(DataBoxesTest, PaintsNothingOutsideTheBoxes) {
  const QImage img = Paint(Full(), false);
  // Between the boxes, including the rows just above the bottom box that the
  // values' negative offsets point at.
  const QRect between(0, kDataTopBox.bottom() + 1, 240, kDataBotBox.top() - kDataTopBox.bottom() - 1);
  EXPECT_EQ(Count(img, between, kBlue), between.width() * between.height());
}

TEST(DataBoxesTest, CrossTrackErrorIsRedInItsField) {
  const QImage img = Paint(Full(), true);
  const QRect field(120, 248, 51, 21);
  EXPECT_GT(Count(img, field, QColor(255, 0, 0)), 0);
  EXPECT_EQ(Count(img, QRect(0, 0, 240, 268), QColor(255, 0, 0)), Count(img, field, QColor(255, 0, 0)));
}

TEST(DataBoxesTest, EmptyFieldsStayBlank) {
  DataBoxTexts t;
  t.trackLabel = " DTK:";
  const QImage img = Paint(t, true);
  // Name and distance, the time, the track and the cross-track fields.
  EXPECT_EQ(Count(img, QRect(0, 0, 180, 21), Qt::white), 180 * 21);
  EXPECT_EQ(Count(img, QRect(206, 0, 34, 21), Qt::white), 34 * 21);
  EXPECT_EQ(Count(img, QRect(40, 248, 50, 20), Qt::white), 50 * 20);
  EXPECT_EQ(Count(img, QRect(121, 248, 49, 20), Qt::white), 49 * 20);
}

TEST(DataBoxesTest, ALongNameIsCutWithAnEllipsisBeforeTheDistance) {
  EXPECT_EQ(DataBoxNameText("ALPHA"), "ALPHA");
  const std::string longName = "WESTERN REGIONAL AIRFIELD NORTH GATE";
  const QString shown = DataBoxNameText(longName);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(QFontMetrics(DataBoxLabelFont()).horizontalAdvance(shown), kDataBoxNameWidth);
  // Painted without a distance: nothing of the name beyond its width.
  DataBoxTexts t;
  t.name = longName;
  const QImage img = Paint(t, true);
  EXPECT_GT(Count(img, QRect(0, 0, kDataBoxNameWidth, 21), Qt::black), 0);
  EXPECT_EQ(Count(img, QRect(kDataBoxNameWidth + 1, 0, 180 - kDataBoxNameWidth - 1, 21), Qt::black), 0);
}

TEST(DataBoxesTest, ValueFontIsBoldAndFitsTheLine) {
  const QFont f = DataBoxValueFont();
  EXPECT_EQ(f.weight(), QFont::Bold);
  EXPECT_LE(QFontMetrics(f).height(), 26);
}

}  // namespace
}  // namespace glidex

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
