// The about box: both texts, the captions, every way of opening it, and closing it with "Ok".
#include <QApplication>
#include <QTest>

#include "resources/Resources.h"
#include "tests/app/AppFixture.h"
#include "ui/QtText.h"

using kardyl::testing::AppFixture;

// Checks the about box inside a whole program built by AppFixture, and once as a lone widget
// beside a plain window. Each test that needs the program builds its own fixture, so nothing
// carries over between tests, and a method ending in _data supplies the rows for the method it is
// named after. A test that opens the box starts the program, triggers a menu action or clicks a
// widget, and settles before it looks. The enabled state changes hands throughout: the main window
// is disabled while the box is open and enabled again by "Ok".
class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutAndFrame() {
    AppFixture app;
    auto& d = app.aboutBox();
    QCOMPARE(d.size(), QSize(468, 348));
    QCOMPARE(d.windowTitle(), AppFixture::q("Пра ЗРН \"Тамрок\""));
    QVERIFY(!d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Both text boxes take the same rectangle, so what the user reads depends only on which one is
    // shown. It ends at y = 16 + 281 = 297, 15 above the button.
    QCOMPARE(d.makerTextBox->geometry(), QRect(16, 16, 433, 281));
    QCOMPARE(d.programTextBox->geometry(), QRect(16, 16, 433, 281));
    QCOMPARE(d.okButton->geometry(), QRect(152, 312, 161, 25));
    QCOMPARE(d.okButton->text(), QStringLiteral("Ok"));
    QVERIFY(!d.okButton->font().bold());
    QVERIFY(d.makerTextBox->isReadOnly());
    QVERIFY(d.programTextBox->isReadOnly());
    // isHidden() reports the text box's own state; !isVisible() would hold for any child while the
    // box itself is closed.
    QVERIFY(d.makerTextBox->isHidden());
    QVERIFY(d.programTextBox->isHidden());
  }

  void textsAreBelarusianInTheCodePage_data() {
    QTest::addColumn<QString>("resource");
    QTest::newRow("maker") << QString::fromLatin1(kardyl::resources::kAboutMaker);
    QTest::newRow("program") << QString::fromLatin1(kardyl::resources::kAboutProgram);
    QTest::newRow("credit line") << QString::fromLatin1(kardyl::resources::kCreditLine);
  }
  void textsAreBelarusianInTheCodePage() {
    QFETCH(QString, resource);
    const QString text = kardyl::resources::text(resource.toLatin1().constData());
    QVERIFY(!text.isEmpty());
    QVERIFY(kardyl::toCp1251(text).has_value());  // every character has a CP1251 byte
    // The resource's name decides here, not the row's tag: a name containing "credit" is excused
    // from the line count.
    if (!resource.contains(QLatin1String("credit")))
      QVERIFY(text.count(QLatin1Char('\n')) >= 24);  // a few dozen lines
  }

  // `how` is either "N6" or "N7", which the test maps to a menu action, or the object name of a
  // widget under the central widget.
  void eachWayOfOpeningShowsItsText_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("maker");
    const QString makerCaption = AppFixture::q("Пра ЗРН \"Тамрок\"");
    QTest::newRow("menu N6") << "N6" << makerCaption << true;
    QTest::newRow("ornament") << "Image2" << makerCaption << true;
    QTest::newRow("blank picture") << "Image1" << makerCaption << true;
    QTest::newRow("label") << "Label5" << makerCaption << true;
    QTest::newRow("menu N7") << "N7" << AppFixture::q("Пра Кардыль") << false;
  }
  void eachWayOfOpeningShowsItsText() {
    QFETCH(QString, how);
    QFETCH(QString, caption);
    QFETCH(bool, maker);
    AppFixture app;
    app.start();
    auto& f = app.mainWindow();
    if (how == QLatin1String("N6")) {
      f.aboutMakerAction->trigger();
    } else if (how == QLatin1String("N7")) {
      f.aboutProgramAction->trigger();
    } else {
      auto* picture = f.centralWidget()->findChild<QWidget*>(how);
      // the ornament lies under the blank picture, so it is clicked directly
      QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(46, 10));
    }
    // Focus and activation arrive as events, so they must be handled before the checks below.
    AppFixture::settle();
    auto& d = app.aboutBox();
    QCOMPARE(d.windowTitle(), caption);
    QVERIFY(d.isVisible());
    QVERIFY(d.isEnabled());
    QVERIFY(!f.isEnabled());
    QCOMPARE(d.makerTextBox->isVisible(), maker);
    QCOMPARE(d.programTextBox->isVisible(), !maker);
    QCOMPARE(QApplication::focusWidget(), d.okButton);
  }

  // The box needs nothing of the program but the window it disables.
  void okGivesTheMainWindowBackItsInputWithoutTheProgram() {
    // The state of an open box is set up by hand: window disabled, box enabled and shown. A
    // disabled box would ignore the click on "Ok".
    QWidget mainWindow;
    mainWindow.setEnabled(false);
    kardyl::AboutBox box(mainWindow);
    box.setEnabled(true);
    box.show();
    QTest::mouseClick(box.okButton, Qt::LeftButton);
    QVERIFY(mainWindow.isEnabled());
    QVERIFY(!box.isVisible());
    QVERIFY(!box.isEnabled());
  }

  void okClosesAndHidesBothTextsForTheNextOpening() {
    AppFixture app;
    app.start();
    auto& d = app.aboutBox();
    for (QAction* item : {app.mainWindow().aboutProgramAction, app.mainWindow().aboutMakerAction}) {
      item->trigger();
      AppFixture::settle();
      // Set once the box is open, so the title found after closing comes from an activation that
      // followed the close.
      app.program().title = "marker";
      // Space on the focused "Ok" closes the box
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
      QVERIFY(!d.isVisible());
      QVERIFY(!d.isEnabled());
      QVERIFY(app.mainWindow().isEnabled());
      QVERIFY(d.makerTextBox->isHidden());
      QVERIFY(d.programTextBox->isHidden());
      // coming back to the main window runs its activation
      QTRY_COMPARE(app.program().title, std::string(kardyl::texts::kTitle));
    }
  }

  void focusIsOnOkAgainAfterTheTextHadIt() {
    AppFixture app;
    app.start();
    app.mainWindow().aboutProgramAction->trigger();
    AppFixture::settle();
    // Takes the focus off "Ok", so the last check cannot pass merely because the focus never
    // moved.
    app.aboutBox().programTextBox->setFocus();
    QTest::mouseClick(app.aboutBox().okButton, Qt::LeftButton);
    AppFixture::settle();
    app.mainWindow().aboutProgramAction->trigger();
    AppFixture::settle();
    QCOMPARE(QApplication::focusWidget(), app.aboutBox().okButton);
  }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
