// The envelope graph and its dialogs on the offscreen platform: the drawing
// probed at pixels worked out by hand from a small envelope, "Graph
// construction..." saving the scale (and refusing bad fields by name),
// "Envelope coordinates" adding, editing and deleting points with the graph
// following, and envelopes that are not polygons.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <cmath>
#include <functional>

#include "aircraft/envelope_graph.h"
#include "platform/device_root.h"
#include "shell/ui/envelope_dialogs.h"
#include "shell/ui/envelope_graph_widget.h"
#include "store/db_access.h"
#include "store/default_data.h"
#include "support/test_support.h"
#include "shell/ui/dialog_look.h"
#include "shell/ui/dialog_testing.h"

using namespace glidex;
using test::ClickX;
using test::OnModal;

namespace {

// A device with the default data and aircraft G-PROBE: arm 30 to 45 (10
// pixels an inch), weight 1000 to 2000 (a pixel every 10 lb), and the
// envelope (34, 1150), (34, 1750), (43, 1850), (43, 1150): pixels (90, 95),
// (90, 35), (180, 25), (180, 95), clear of every grid line.
struct Device {
  // The store is mounted in a fresh temporary directory and gets the default data with G-CESS
  // active. G-PROBE's corner list repeats its first corner at the end to close the outline.
  // Messages are cleared last, so each test sees only the messages its own steps produce.
  Device() {
    QVERIFY(MountObjectStore(DeviceRoot(tmp.Path()), messages, &store));
    EnsureDefaultData(store, messages, "G-CESS", &active);
    AddAircraft("G-PROBE", 30, 45, 1000, 2000, {{34, 1150}, {34, 1750}, {43, 1850}, {43, 1150}, {34, 1150}});
    messages.Clear();
  }

  // Writes the aircraft record with a fixed maxTakeoffWeight of 2000, then one envelope point per
  // corner. An empty corner list writes only the record.
  void AddAircraft(const char* reg, double armMin, double armMax, double weightMin, double weightMax,
                   std::vector<std::pair<double, int32_t>> corners) {
    AircraftRecord a;
    a.registration = reg;
    a.graphArmMin = armMin;
    a.graphArmMax = armMax;
    a.graphWeightMin = weightMin;
    a.graphWeightMax = weightMax;
    a.maxTakeoffWeight = 2000;
    Database aircraft = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
    QVERIFY(WriteAircraft(aircraft, messages, a) != 0);
    Database points = OpenEnvelopeDatabase(store, messages, nullptr);
    // Corners are numbered 100, 101 and so on in the order given, so the stored points keep that
    // order.
    int16_t n = 100;
    for (auto [arm, weight] : corners) QVERIFY(WriteEnvelopePoint(points, messages, {reg, arm, weight, n++}) != 0);
  }

  // Reads the record back from the store each time. Tests therefore compare what was written, not
  // the copy they passed to a dialog.
  AircraftRecord Aircraft(const char* reg) {
    AircraftRecord a;
    ReadAircraftRecord(store, messages, reg, &a);
    return a;
  }

  std::vector<EnvelopePoint> Points(const char* reg) {
    std::vector<EnvelopePoint> out;
    // Keeps only the point of each entry, without its oid.
    for (auto& e : ReadAircraftEnvelope(store, messages, reg)) out.push_back(e.point);
    return out;
  }

  test::TempDir tmp;
  test::RecordingMessages messages;
  Volume store;
  ActiveAircraft active;
};

// The widget as painted, one image pixel per graph pixel at every scale.
QImage Render(EnvelopeGraphWidget& w) {
  // The black fill means any pixel the widget leaves unpainted reads as black, never as a colour a
  // probe expects.
  QImage image(w.size(), QImage::Format_RGB32);
  image.fill(Qt::black);
  w.render(&image);
  return image;
}

// The sum of the channels must be below 384. Mid grey (128, 128, 128) sums to exactly 384 and is
// not dark, while black label text is.
bool IsDark(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c) < 3 * 128; }

// Dark pixels in the box from (left, top) up to, not including, (right, bottom).
int DarkPixels(const QImage& image, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += IsDark(image.pixel(x, y));
  return n;
}

QStringList Lines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

const QColor kWhite(255, 255, 255), kMagenta(255, 0, 255), kBlue(0, 0, 255), kFill(250, 252, 140),
    kRed(255, 0, 0);

}  // namespace

class EnvelopeDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // The mapping is x = 50 + (arm - 30) x 10 and y = 10 + (2000 - weight) / 10. So the arm axis
  // lies at y 110 (1000 lb), and the mark at arm 40 and 1500 lb lands at (150, 60).
  void graphPixelsLandWhereWorkedOutByHand() {
    Device dev;
    EnvelopeGraphWidget w;
    QVERIFY(w.Load(dev.store, dev.messages, "G-PROBE"));
    QCOMPARE(w.Note(), std::string());
    // A take-off mark at arm 40, 1500 lb: centre (150, 60).
    w.SetMarks({LoadedPointMark(ScaleOf(dev.Aircraft("G-PROBE")), 40, 1500, kTakeOffColour), std::nullopt});
    const QImage image = Render(w);
    QCOMPARE(image.size(), QSize(240, 140));
    struct Probe {
      int x, y;
      QColor colour;
      const char* what;
    } probes[] = {
        {50, 60, kMagenta, "weight axis"},       {49, 60, kMagenta, "weight axis, 3 pixels wide"},
        {51, 60, kMagenta, "weight axis, 3 pixels wide"}, {120, 110, kMagenta, "arm axis"},
        {120, 111, kMagenta, "arm axis, 3 pixels wide"},
        {90, 60, kBlue, "left edge x = 50 + (34 - 30) x 10"},
        {180, 60, kBlue, "right edge x = 50 + (43 - 30) x 10"},
        {130, 95, kBlue, "bottom edge y = 10 + (2000 - 1150) / 10"},
        {90, 40, kBlue, "left edge up to y = 35 (1750 lb)"},
        {100, 60, kFill, "inside"},               {160, 85, kFill, "inside"},
        {60, 60, kWhite, "ahead of the envelope"}, {100, 20, kWhite, "above the slanted top"},
        {185, 60, kWhite, "behind the envelope"}, {130, 100, kWhite, "below the envelope"},
        {155, 60, kRed, "mark: the horizontal line's last pixel"},
        {145, 60, kRed, "mark: the horizontal line's first pixel"},
        {150, 55, kRed, "mark: the vertical line's first pixel"},
        {150, 65, kRed, "mark: the vertical line's last pixel"},
        {156, 60, kFill, "mark: its end point is not drawn"},
        {150, 66, kFill, "mark: its end point is not drawn"},
    };
    // A failure names the probe and the colour actually found.
    for (const Probe& p : probes)
      QVERIFY2(QColor(image.pixel(p.x, p.y)) == p.colour,
               qPrintable(QString("(%1, %2) %3: %4").arg(p.x).arg(p.y).arg(p.what, QColor(image.pixel(p.x, p.y)).name())));
    // The dashed grid crosses above the envelope: grey and white by turns.
    int grey = 0, white = 0;
    // x 110 is arm 36, a vertical grid line at the interval of 3 that graph setup shows. Rows 11
    // to 24 lie above the slanted top edge, which is near y 33 there.
    for (int y = 11; y < 25; ++y) {
      grey += QColor(image.pixel(110, y)) == QColor(128, 128, 128);
      white += QColor(image.pixel(110, y)) == kWhite;
    }
    QVERIFY(grey > 0 && white > 0);
    // Six weight labels down the left, six arm labels below.
    for (int t = 0; t <= 100; t += 20) QVERIFY2(DarkPixels(image, 1, t, 48, t + 20) > 0, qPrintable(QString::number(t)));
    // Six boxes 30 wide, starting at x 35 and ending at x 215, under the arm axis in rows 113 to
    // 125. Their centres fall at x 50, 80, ... 200, which are arms 30, 33, ... 45.
    for (int l = 35; l <= 185; l += 30) QVERIFY2(DarkPixels(image, l, 113, l + 30, 126) > 0, qPrintable(QString::number(l)));
  }

  void armLabelsOfAHundredOrMoreLeaveOutEveryOtherBox() {
    Device dev;
    // Arm labels 95.0, 100.0, 105.0, 110.0, 115.0, 120.0: 105.0 and 115.0
    // (boxes at 95 and 155) are left out; 95.0 is below 100 and stays.
    dev.AddAircraft("G-WIDE", 95, 120, 1000, 2000, {});
    EnvelopeGraphWidget w;
    QVERIFY(w.Load(dev.store, dev.messages, "G-WIDE"));
    const QImage image = Render(w);
    struct Box {
      int left;
      bool drawn;
    } boxes[] = {{35, true}, {65, true}, {95, false}, {125, true}, {155, false}, {185, true}};
    // Each box is trimmed by 2 px on both sides, so text from a neighbouring box that spills over
    // is not counted.
    for (const Box& b : boxes)
      QVERIFY2((DarkPixels(image, b.left + 2, 113, b.left + 28, 126) > 0) == b.drawn,
               qPrintable(QString::number(b.left)));
  }

  // G-TWO has three entries, but the last closes the outline, leaving two distinct corners. G-LINE
  // rises 300 lb for every 4 inches at both steps, so its corners are collinear. G-FLAT has all
  // corners at 1500 lb.
  void envelopesThatAreNotPolygonsDrawAndSayWhy() {
    struct Case {
      const char* reg;
      std::vector<std::pair<double, int32_t>> corners;
      const char* note;
    } cases[] = {
        {"G-NONE", {}, "Fewer than three corners"},
        {"G-TWO", {{34, 1150}, {43, 1850}, {34, 1150}}, "Fewer than three corners"},
        {"G-LINE", {{34, 1150}, {38, 1450}, {42, 1750}, {34, 1150}}, "on one line"},
        {"G-FLAT", {{34, 1500}, {40, 1500}, {43, 1500}, {34, 1500}}, "on one line"},
    };
    Device dev;
    for (const Case& c : cases) {
      dev.AddAircraft(c.reg, 30, 45, 1000, 2000, c.corners);
      EnvelopeGraphWidget w;
      QVERIFY(w.Load(dev.store, dev.messages, c.reg));
      QVERIFY2(w.Note().find(c.note) != std::string::npos, c.reg);
      QVERIFY(w.Note().find("cannot be judged") != std::string::npos);
      const QImage image = Render(w);
      QCOMPARE(QColor(image.pixel(50, 60)), kMagenta);  // axes drawn all the same
      // The last argument 1 gives the lb and inch labels; 2 gives the metric ones checked at the
      // end of coordinatesRefuseBadEntriesByName.
      EnvelopeCoordinatesDialog d(dev.store, dev.messages, c.reg, 1);
      d.show();
      QVERIFY(d.NoteLabel()->isVisible());
      QCOMPARE(d.NoteLabel()->text().toStdString(), w.Note());
      test::CheckNothingCutOff(&d);
      if (std::string(c.reg) == "G-LINE") test::Grab(&d, "envelope_coordinates_line");
    }
    // A scale of no width cannot place a point: said, and nothing divides by 0.
    dev.AddAircraft("G-ZERO", 40, 40, 1000, 2000, {{34, 1150}, {34, 1750}, {43, 1850}, {34, 1150}});
    EnvelopeGraphWidget w;
    QVERIFY(w.Load(dev.store, dev.messages, "G-ZERO"));
    QVERIFY(w.Graph().envelope.empty());
    QVERIFY(w.Note().find("No graph scale") != std::string::npos);
    Render(w);
    QVERIFY(dev.messages.shown.empty());
  }

  void manyPointsAreAllDrawn() {
    // More corners than the 30 a fixed drawing buffer would hold: all of
    // them are drawn, none written past an end.
    Device dev;
    // 40 corners lie on an ellipse centred at arm 37.5 and 1500 lb, 5 inches and 300 lb across its
    // radii. Adding the closing corner makes 41 entries.
    std::vector<std::pair<double, int32_t>> corners;
    for (int i = 0; i < 40; ++i) {
      const double a = 2 * 3.14159265358979 * i / 40;
      corners.push_back({37.5 + 5 * std::cos(a), static_cast<int32_t>(1500 + 300 * std::sin(a))});
    }
    corners.push_back(corners.front());
    dev.AddAircraft("G-ROUND", 30, 45, 1000, 2000, corners);
    EnvelopeGraphWidget w;
    QVERIFY(w.Load(dev.store, dev.messages, "G-ROUND"));
    QCOMPARE(w.Graph().envelope.size(), size_t{41});
    QCOMPARE(w.Note(), std::string());
    const QImage image = Render(w);
    // The centre maps to x = 50 + 7.5 x 10 = 125 and y = 10 + 500 / 10 = 60. The first corner, at
    // arm 42.5, maps to x 175.
    QCOMPARE(QColor(image.pixel(125, 60)), kFill);  // the centre (37.5, 1500)
    QCOMPARE(QColor(image.pixel(175, 60)), kBlue);  // (42.5, 1500), the 1st corner
    QCOMPARE(QColor(image.pixel(185, 60)), kWhite);
  }

  void graphSetupShowsAndSavesTheScale() {
    Device dev;
    AircraftRecord setup = dev.Aircraft("G-PROBE");
    QStringList shown;
    OnModal<GraphSetupDialog>([&](GraphSetupDialog* d) {
      shown = {d->WeightMin()->text(), d->WeightInterval()->text(), d->ArmMin()->text(), d->ArmInterval()->text()};
      test::CheckNothingCutOff(d);
      test::Grab(d, "graph_setup");
      d->WeightMin()->setText("1500");
      d->WeightInterval()->setText("180");
      d->ArmMin()->setText("34");
      d->ArmInterval()->setText("2.8");
      d->Ok()->click();
    });
    QVERIFY(RunGraphSetupDialog(nullptr, dev.store, dev.messages, &setup));
    // Each interval is shown as a fifth of the span: (2000 - 1000) / 5 = 200 and (45 - 30) / 5 =
    // 3.
    QCOMPARE(shown, (QStringList{"1000.0", "200.0", "30.0", "3.0"}));
    const AircraftRecord stored = dev.Aircraft("G-PROBE");
    QCOMPARE(stored.graphWeightMin, 1500.0);
    // Each maximum is the minimum plus 5 intervals: 1500 + 5 x 180 = 2400 and 34 + 5 x 2.8 = 48.
    // The stored record and the caller's copy both get them.
    QCOMPARE(stored.graphWeightMax, 2400.0);
    QCOMPARE(stored.graphArmMin, 34.0);
    QCOMPARE(stored.graphArmMax, 48.0);
    QCOMPARE(setup.graphArmMax, 48.0);
    QVERIFY(dev.messages.shown.empty());

    // "X" writes nothing, whatever was typed.
    OnModal<GraphSetupDialog>([&](GraphSetupDialog* d) {
      d->WeightMin()->setText("1");
      ClickX(d);
    });
    // Closing with X returns false, and neither the store nor the caller's record changes.
    QVERIFY(!RunGraphSetupDialog(nullptr, dev.store, dev.messages, &setup));
    QCOMPARE(dev.Aircraft("G-PROBE").graphWeightMin, 1500.0);
    QCOMPARE(setup.graphWeightMin, 1500.0);
  }

  void graphSetupRefusesBadFieldsByName() {
    struct Case {
      const char* field;
      QString text;
      const char* problem;
    } cases[] = {
        {"weightMin", "", "Weight min value must be a number from 0 to 99999."},
        {"weightMin", "-5", "Weight min value must be a number from 0 to 99999."},
        {"weightInterval", "0", "Weight grid interval must be more than 0."},
        {"weightInterval", "abc", "Weight grid interval must be a number from 0 to 99999."},
        {"armMin", "1e300", "Arm min value must be a number from -99999 to 99999."},
        {"armMin", "nan", "Arm min value must be a number from -99999 to 99999."},
        {"armInterval", "-3", "Arm grid interval must be a number from 0 to 99999."},
        {"armInterval", "0.0", "Arm grid interval must be more than 0."},
    };
    Device dev;
    for (const Case& c : cases) {
      AircraftRecord setup = dev.Aircraft("G-PROBE");
      dev.messages.Clear();
      bool stayedOpen = false;
      OnModal<GraphSetupDialog>([&](GraphSetupDialog* d) {
        // The field is found by its object name, so each case names the field it breaks.
        d->findChild<QLineEdit*>(c.field)->setText(c.text);
        d->Ok()->click();
        stayedOpen = d->isVisible();
        // The Envelope button runs the same checks as Ok. That is why each case expects the same
        // message twice.
        d->EnvelopeButton()->click();  // refused the same way, opening nothing
        ClickX(d);
      });
      QVERIFY(!RunGraphSetupDialog(nullptr, dev.store, dev.messages, &setup));
      QVERIFY2(stayedOpen, c.problem);
      QCOMPARE(dev.messages.Texts(), (std::vector<std::string>{c.problem, c.problem}));
      // armMax stays at the 45 that Device wrote, so no refused case saved anything.
      QCOMPARE(dev.Aircraft("G-PROBE").graphArmMax, 45.0);
    }
    // An aircraft not yet stored has no record to take its scale.
    AircraftRecord unsaved = dev.Aircraft("G-PROBE");
    unsaved.registration = "G-NEW";
    dev.messages.Clear();
    OnModal<GraphSetupDialog>([&](GraphSetupDialog* d) {
      d->Ok()->click();
      ClickX(d);
    });
    // G-NEW has no stored record, so Ok is refused with the message below and nothing is written.
    QVERIFY(!RunGraphSetupDialog(nullptr, dev.store, dev.messages, &unsaved));
    QCOMPARE(dev.messages.Texts(),
             std::vector<std::string>{"Aircraft G-NEW is not saved yet: its graph cannot be set up."});
  }

  void envelopeButtonSavesThenListsThePoints() {
    Device dev;
    AircraftRecord setup = dev.Aircraft("G-PROBE");
    QStringList rows;
    size_t corners = 0;
    OnModal<GraphSetupDialog>([&](GraphSetupDialog* d) {
      d->ArmInterval()->setText("4");
      // The inner handler is queued before the click, because the click blocks in the coordinates
      // dialog's exec until it closes.
      OnModal<EnvelopeCoordinatesDialog>([&](EnvelopeCoordinatesDialog* e) {
        rows = Lines(e->List());
        corners = e->Graph()->Graph().envelope.size();
        test::CheckNothingCutOff(e);
        test::Grab(e, "envelope_coordinates");
        e->Ok()->click();
      });
      d->EnvelopeButton()->click();
      ClickX(d);
    });
    // The call returns true even though the setup dialog was closed with X, because the Envelope
    // button had already saved. With an interval of 4, armMax becomes 30 + 5 x 4 = 50.
    QVERIFY(RunGraphSetupDialog(nullptr, dev.store, dev.messages, &setup));
    // Each row is the weight padded to five digits and then the arm with one decimal, in stored
    // point order, including the closing point.
    QCOMPARE(rows, (QStringList{"  01150             34.0", "  01750             34.0", "  01850             43.0",
                                "  01150             43.0", "  01150             34.0"}));
    QCOMPARE(corners, size_t{5});
    QCOMPARE(dev.Aircraft("G-PROBE").graphArmMax, 50.0);  // saved by "Envelope"
  }

  void pointsAreAddedEditedAndDeletedWithTheGraphFollowing() {
    Device dev;
    EnvelopeCoordinatesDialog d(dev.store, dev.messages, "G-PROBE", 1);
    d.show();
    // A null string leaves that field as the dialog filled it. When given, shown receives the
    // field texts as they were on opening.
    auto answer = [](const QString& weight, const QString& arm, QStringList* shown = nullptr) {
      OnModal<CoordinatesDialog>([=](CoordinatesDialog* c) {
        if (shown) *shown = {c->Weight()->text(), c->Arm()->text()};
        if (!weight.isNull()) c->Weight()->setText(weight);
        if (!arm.isNull()) c->Arm()->setText(arm);
        c->Ok()->click();
      });
    };
    // New: after every point of the aircraft, drawn at once.
    answer("1400", "44.5");
    d.NewButton()->click();
    QCOMPARE(Lines(d.List()).size(), 6);
    QCOMPARE(d.List()->item(5)->text(), QString("  01400             44.5"));
    QCOMPARE(d.Graph()->Graph().envelope.size(), size_t{6});
    // The new point maps to x = 50 + 14.5 x 10 = 195 and y = 10 + 600 / 10 = 70.
    QCOMPARE(d.Graph()->Graph().envelope.back(), (GraphPoint{195, 70}));

    // Delete the third row; "Edit" on the (new) third row edits that point.
    d.List()->setCurrentRow(2);
    d.DeleteButton()->click();
    QCOMPARE(Lines(d.List()).size(), 5);
    QCOMPARE(d.List()->item(2)->text(), QString("  01150             43.0"));
    d.List()->setCurrentRow(2);
    QStringList shown;
    answer("1200", QString(), &shown);
    d.EditButton()->click();
    QCOMPARE(shown, (QStringList{"1150", "43.0"}));
    QCOMPARE(d.List()->item(2)->text(), QString("  01200             43.0"));
    // The edited point maps to y = 10 + (2000 - 1200) / 10 = 90 at x 180.
    QCOMPARE(d.Graph()->Graph().envelope[2], (GraphPoint{180, 90}));

    // An arm shown rounded keeps its stored value when left as shown.
    Database points = OpenEnvelopeDatabase(dev.store, dev.messages, nullptr);
    for (auto& e : ReadAircraftEnvelope(dev.store, dev.messages, "G-PROBE"))
      if (e.point.weight == 1400) RewriteEnvelopePoint(points, e.oid, {"G-PROBE", 44.25, 1400, e.point.number});
    // The row still reads 44.5; Edit reads the point as stored.
    for (int r = 0; r < d.List()->count(); ++r)
      if (d.List()->item(r)->text().startsWith("  01400")) d.List()->setCurrentRow(r);
    answer("1450", QString());
    d.EditButton()->click();
    bool kept = false;
    // The stored point must have the new weight together with the unrounded 44.25. So an arm field
    // left untouched is not written back from its shown text.
    for (const EnvelopePoint& p : dev.Points("G-PROBE")) kept |= p.weight == 1450 && p.arm == 44.25;
    QVERIFY(kept);
    QVERIFY(dev.messages.shown.empty());
  }

  void coordinatesRefuseBadEntriesByName() {
    struct Case {
      QString weight, arm;
      const char* problem;
    } cases[] = {
        {"", "40", "Weight (lb) must be a whole number from 0 to 99999."},
        {"abc", "40", "Weight (lb) must be a whole number from 0 to 99999."},
        {"-100", "40", "Weight (lb) must be a whole number from 0 to 99999."},
        {"1234567", "40", "Weight (lb) must be a whole number from 0 to 99999."},
        {"1500.5", "40", "Weight (lb) must be a whole number from 0 to 99999."},
        {"1500", "", "Arm (in) must be a number from -99999 to 99999."},
        {"1500", "1e300", "Arm (in) must be a number from -99999 to 99999."},
        {"1500", "inf", "Arm (in) must be a number from -99999 to 99999."},
        {"1500", "4o.5", "Arm (in) must be a number from -99999 to 99999."},
        {"1500", "9999999", "Arm (in) must be a number from -99999 to 99999."},
    };
    Device dev;
    EnvelopeCoordinatesDialog d(dev.store, dev.messages, "G-PROBE", 1);
    d.show();
    const QStringList before = Lines(d.List());
    // Each bad entry keeps the dialog open, gives exactly one message and leaves the list as it
    // was. 1500.5 fails as not whole, 1234567 and 9999999 as out of range, and 4o.5 as not a
    // number.
    for (const Case& c : cases) {
      dev.messages.Clear();
      bool stayedOpen = false;
      OnModal<CoordinatesDialog>([&](CoordinatesDialog* cd) {
        cd->Weight()->setText(c.weight);
        cd->Arm()->setText(c.arm);
        cd->Ok()->click();
        stayedOpen = cd->isVisible();
        test::CheckNothingCutOff(cd);
        ClickX(cd);
      });
      d.NewButton()->click();
      QVERIFY2(stayedOpen, c.problem);
      QCOMPARE(dev.messages.Texts(), std::vector<std::string>{c.problem});
      QCOMPARE(Lines(d.List()), before);
    }
    // The fields take no more than the 7 characters they are read as.
    OnModal<CoordinatesDialog>([&](CoordinatesDialog* cd) {
      // Eight characters are typed, and only the first 7 are kept.
      QTest::keyClicks(cd->Arm(), "12345678");
      QCOMPARE(cd->Arm()->text(), QString("1234567"));
      test::Grab(cd, "coordinates");
      ClickX(cd);
    });
    d.NewButton()->click();
    // Metric labels.
    OnModal<CoordinatesDialog>([&](CoordinatesDialog* cd) {
      QCOMPARE(cd->findChildren<QLabel*>().size() >= 2, true);
      QStringList labels;
      for (QLabel* l : cd->findChildren<QLabel*>()) labels << l->text();
      QVERIFY(labels.contains("Weight (kg)") && labels.contains("Arm (M,cm)"));
      ClickX(cd);
    });
    // The handler queued just above waits, retrying, until this metric dialog's New opens a
    // coordinates dialog. That dialog must carry the kg and M,cm labels.
    EnvelopeCoordinatesDialog metric(dev.store, dev.messages, "G-PROBE", 2);
    metric.show();
    metric.NewButton()->click();
  }
};

QTEST_MAIN(EnvelopeDialogsTest)
#include "envelope_dialogs_test.moc"
