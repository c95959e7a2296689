// Draws the demo splash picture demo/splash2 (a PNG without extension):
//   g++ -std=c++20 -fPIC tools/make_splash.cpp -o make_splash $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen ./make_splash demo/splash2
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QLinearGradient>
int main(int argc, char** argv) {
  // A QGuiApplication must exist before QPainter can draw text, because fonts come from the
  // platform plugin; the offscreen platform lets this run without a display.
  QGuiApplication app(argc, argv);
  // The pixels start uninitialised, so the gradient fill below must cover the whole 240x300
  // rectangle.
  QImage img(240, 300, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, 300);
  g.setColorAt(0, QColor(20, 60, 140));
  g.setColorAt(1, QColor(150, 200, 255));
  p.fillRect(img.rect(), g);
  p.setRenderHint(QPainter::Antialiasing);
  // A stylised compass rose.
  p.setPen(QPen(QColor(255, 255, 70), 3));
  p.drawEllipse(QPoint(120, 170), 70, 70);
  // 36 ticks, one every 10 degrees; every third one (i=3 gives 30 degrees) reaches in to radius
  // 55, the others to 62.
  for (int i = 0; i < 36; ++i) {
    // Saving and restoring stops each translate and rotate from adding onto the previous tick's
    // transform.
    p.save();
    p.translate(120, 170);
    p.rotate(i * 10);
    p.drawLine(0, -70, 0, i % 3 == 0 ? -55 : -62);
    p.restore();
  }
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  QPolygon plane;
  // The outline is mirrored about x=120, the dial's centre column.
  plane << QPoint(122, 153) << QPoint(122, 163) << QPoint(140, 163) << QPoint(140, 170) << QPoint(122, 170)
        << QPoint(122, 190) << QPoint(128, 190) << QPoint(128, 195) << QPoint(112, 195) << QPoint(112, 190)
        << QPoint(118, 190) << QPoint(118, 170) << QPoint(100, 170) << QPoint(100, 163) << QPoint(118, 163)
        << QPoint(118, 153);
  p.drawPolygon(plane);
  QFont f = p.font();
  f.setPixelSize(40);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 20, 240, 50), Qt::AlignCenter, "Glidex");
  f.setPixelSize(13);
  f.setBold(false);
  p.setFont(f);
  p.drawText(QRect(0, 68, 240, 20), Qt::AlignCenter, "moving map and flight instruments");
  p.setPen(QColor(20, 40, 90));
  p.drawText(QRect(0, 262, 240, 20), Qt::AlignCenter, "Not for navigation on its own");
  p.end();
  // The format is given explicitly because the output name has no extension to infer it from.
  img.save(argv[1], "PNG");
}
