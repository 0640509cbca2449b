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
    auto& d = app.form2();
    // The box's own default limit is 32767 characters.
    const std::string path = "c:\\" + std::string(40'000, 'p') + ".mzl";
    kardyl::SettingsValues values;
    values.dictionaryPath = path;
    d.setValues(values);
    QCOMPARE(d.dictionaryPath().size(), path.size());
    QVERIFY(d.dictionaryPath() == path);
    QTest::keyClick(d.Edit1, Qt::Key_End);
    QTest::keyClicks(d.Edit1, QStringLiteral("x"));
    QCOMPARE(d.dictionaryPath().size(), path.size() + 1);
  }
};

QTEST_MAIN(LongPathTest)
#include "LongPathTest.moc"
