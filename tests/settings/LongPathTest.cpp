// The settings dialog's path box keeps a dictionary path of any length.
#include <QTest>
#include <string>

#include "settings/SettingsFile.h"
#include "tests/app/AppFixture.h"

using kardyl::testing::AppFixture;

class LongPathTest : public QObject {
  Q_OBJECT

 private slots:
  void aPathLongerThanTheBoxsDefaultLimitIsKeptWhole() {
    AppFixture app;
    auto& d = app.settingsDialog();
    // The box's own default limit is 32767 characters.
    const std::string path = "c:\\" + std::string(40'000, 'p') + ".mzl";
    kardyl::SettingsValues values;
    values.dictionaryPath = path;
    d.setValues(values);
    QCOMPARE(d.dictionaryPath().size(), path.size());
    QVERIFY(d.dictionaryPath() == path);
    QTest::keyClick(d.pathBox, Qt::Key_End);
    QTest::keyClicks(d.pathBox, QStringLiteral("x"));
    QCOMPARE(d.dictionaryPath().size(), path.size() + 1);
  }

  // A name no file system takes names no file: browsing hands the dialog no name at all rather
  // than megabytes of it, and a cancel leaves the box as it was.
  void browsingWithAPathLongerThanAnyFileGivesTheDialogNoName() {
    AppFixture app;
    app.start();
    auto& d = app.settingsDialog();
    for (const std::size_t length : {kardyl::kLongestPath, kardyl::kLongestPath + 1}) {
      const std::string path(length, 'p');
      kardyl::SettingsValues values;
      values.dictionaryPath = path;
      d.setValues(values);
      d.onBrowseClick();
      const QString given = app.platform.openDialogs.back().fileName;
      QCOMPARE(given.size(), length == kardyl::kLongestPath ? qsizetype(length) : qsizetype(0));
      QVERIFY(!app.program().dictionary.pathValid);
      QVERIFY(d.dictionaryPath() == path);
    }
  }
};

QTEST_MAIN(LongPathTest)
#include "LongPathTest.moc"
