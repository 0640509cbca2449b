// The about box: both texts, the captions, every way of opening it, and closing it with "Ok".
#include <QApplication>
#include <QTest>

#include "resources/Resources.h"
#include "tests/app/AppFixture.h"
#include "ui/QtText.h"

using kardyl::testing::AppFixture;

// Opens, reads and closes the about box as a user would, mostly through a program built afresh by
// AppFixture in each test. The layout test looks at the box without starting the program, the text
// test needs only the resources, and one test builds the box alone with a bare window. In the
// others the order matters: start, open, settle, then check. What they hold the box to is that one
// text shows at a time, that the main window takes no input meanwhile, and that closing undoes
// both.
class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutAndFrame() {
    AppFixture app;
    auto& d = app.form3();
    QCOMPARE(d.size(), QSize(468, 348));
    QCOMPARE(d.windowTitle(), AppFixture::q("Пра ЗРН \"Тамрок\""));
    QVERIFY(!d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // With equal rectangles the two texts would cover each other if both were shown, so an opening
    // must show exactly one.
    QCOMPARE(d.Memo1->geometry(), QRect(16, 16, 433, 281));
    QCOMPARE(d.RichEdit1->geometry(), QRect(16, 16, 433, 281));
    QCOMPARE(d.Button1->geometry(), QRect(152, 312, 161, 25));
    QCOMPARE(d.Button1->text(), QStringLiteral("Ok"));
    QVERIFY(!d.Button1->font().bold());
    QVERIFY(d.Memo1->isReadOnly());
    QVERIFY(d.RichEdit1->isReadOnly());
    // Neither text is marked as shown before the first opening. isHidden() can tell this although
    // the box is closed, when isVisible() is false for both anyway.
    QVERIFY(d.Memo1->isHidden());
    QVERIFY(d.RichEdit1->isHidden());
  }

  // Resource names travel through the table as QString; the test turns them back with toLatin1()
  // to look up the text.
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
    if (!resource.contains(QLatin1String("credit")))
      QVERIFY(text.count(QLatin1Char('\n')) >= 24);  // a few dozen lines
  }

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
    auto& f = app.form1();
    if (how == QLatin1String("N6")) {
      f.N6->trigger();
    } else if (how == QLatin1String("N7")) {
      f.N7->trigger();
    } else {
      // findChild() searches by object name at any depth and gives null when nothing matches, so a
      // new row needs a name that exists in the window.
      auto* picture = f.centralWidget()->findChild<QWidget*>(how);
      // the ornament lies under the blank picture, so it is clicked directly
      QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(46, 10));
    }
    AppFixture::settle();
    auto& d = app.form3();
    QCOMPARE(d.windowTitle(), caption);
    QVERIFY(d.isVisible());
    QVERIFY(d.isEnabled());
    QVERIFY(!f.isEnabled());
    // The two checks are opposites: a row with `maker` true wants Memo1 visible and RichEdit1 not,
    // and false the reverse.
    QCOMPARE(d.Memo1->isVisible(), maker);
    QCOMPARE(d.RichEdit1->isVisible(), !maker);
    QCOMPARE(QApplication::focusWidget(), d.Button1);
  }

  // The box needs nothing of the program but the window it disables.
  void okGivesTheMainWindowBackItsInputWithoutTheProgram() {
    QWidget mainWindow;
    mainWindow.setEnabled(false);
    kardyl::TForm3 box(mainWindow);
    // Mouse clicks do not reach a disabled widget, so the box is enabled before "Ok" is clicked.
    box.setEnabled(true);
    box.show();
    QTest::mouseClick(box.Button1, Qt::LeftButton);
    QVERIFY(mainWindow.isEnabled());
    QVERIFY(!box.isVisible());
    QVERIFY(!box.isEnabled());
  }

  void okClosesAndHidesBothTextsForTheNextOpening() {
    AppFixture app;
    app.start();
    auto& d = app.form3();
    // Both rounds use the same box, so the second opens one that has already been closed, and with
    // the other text.
    for (QAction* item : {app.form1().N7, app.form1().N6}) {
      item->trigger();
      AppFixture::settle();
      app.program().title = "marker";
      // Space on the focused "Ok" closes the box
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
      QVERIFY(!d.isVisible());
      QVERIFY(!d.isEnabled());
      QVERIFY(app.form1().isEnabled());
      QVERIFY(d.Memo1->isHidden());
      QVERIFY(d.RichEdit1->isHidden());
      // coming back to the main window runs its activation
      QTRY_COMPARE(app.program().title, std::string(kardyl::texts::kTitle));
    }
  }

  void focusIsOnOkAgainAfterTheTextHadIt() {
    AppFixture app;
    app.start();
    app.form1().N7->trigger();
    AppFixture::settle();
    app.form3().RichEdit1->setFocus();
    QTest::mouseClick(app.form3().Button1, Qt::LeftButton);
    AppFixture::settle();
    // The second opening must put the focus on the button itself, whatever held it during the
    // first; the Space key closes the box only from there.
    app.form1().N7->trigger();
    AppFixture::settle();
    QCOMPARE(QApplication::focusWidget(), app.form3().Button1);
  }
};

// Supplies main() with a QApplication and runs the private slots as tests. The .moc include after
// it is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
