// The colours dialog built alone, with only the state it is handed: what Accept and Escape do to
// that state and to the settings dialog's OK. Links the colours dialog and the shared window
// code, not the program.
#include <QTest>
#include <QWidget>
#include <vector>

#include "colours/ColoursDialog.h"
#include "colours/SchemeState.h"
#include "ui/WindowLinks.h"

namespace {

// The settings dialog's OK as the colours dialog sees it: records each save, which the link marks
// as the colours dialog's by the way it is asked for.
struct RecordingOk : kardyl::SettingsOk {
  virtual ~RecordingOk() = default;
  void saveForColours() override { savesMarked.push_back(true); }
  std::vector<bool> savesMarked;
};

struct Alone {
  Alone() {
    scheme.schemeIndex = 1;
    scheme.schemeApplied = true;
    for (const char* name : {"White", "Grey", "Blue"}) dialog.addName(name);
    dialog.showItemText(scheme.schemeIndex);
    mainWindow.setEnabled(false);
    dialog.show();
  }
  kardyl::SchemeState scheme;
  QWidget mainWindow;
  RecordingOk ok;
  kardyl::ColoursDialog dialog{scheme, mainWindow, ok};
};

}  // namespace

class ColoursDialogAloneTest : public QObject {
  Q_OBJECT

 private slots:
  void acceptTakesThePickedSchemeAndSavesThroughTheSettings() {
    Alone a;
    a.dialog.setItemIndex(2);
    a.dialog.onAcceptClick();
    QCOMPARE(a.scheme.schemeIndex, 2);
    QVERIFY(a.scheme.schemeChosen);
    QVERIFY(!a.scheme.schemeApplied);
    QCOMPARE(a.ok.savesMarked, std::vector<bool>{true});
    QVERIFY(a.mainWindow.isEnabled());
    QVERIFY(!a.dialog.isVisible());
  }

  void cancelLeavesTheStateAndShowsTheSchemeInUseAgain() {
    Alone a;
    a.dialog.setItemIndex(0);
    a.dialog.reject();  // what Escape and the title bar's close run
    QCOMPARE(a.scheme.schemeIndex, 1);
    QVERIFY(!a.scheme.schemeChosen);
    QVERIFY(a.scheme.schemeApplied);
    QVERIFY(a.ok.savesMarked.empty());
    QCOMPARE(a.dialog.itemIndex(), 1);
    QCOMPARE(a.dialog.text(), QStringLiteral("Grey"));
    QVERIFY(a.mainWindow.isEnabled());
    QVERIFY(!a.dialog.isVisible());
  }
};

QTEST_MAIN(ColoursDialogAloneTest)
#include "ColoursDialogAloneTest.moc"
