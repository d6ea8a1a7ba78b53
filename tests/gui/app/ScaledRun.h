#ifndef QM_TESTS_GUI_APP_SCALEDRUN_H
#define QM_TESTS_GUI_APP_SCALEDRUN_H

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace qm::tests {

/// This process is the run of a test that RunCurrentTestOnScreen started.
inline bool IsScaledChild() { return qEnvironmentVariableIsSet("QM_SCALED_CHILD"); }

/// Runs the tests `filter` names in a process of its own on an offscreen
/// screen of the given size at the given scale (the screen and the scale are
/// fixed when Qt starts); config names the screen file to write, dataDir the
/// model catalogue's folder. Gives what the process wrote, false when it did
/// not end.
inline bool RunTestsOnScreen(const QString& filter, QSize screen, int scale, const QString& config,
                             const QString& dataDir, QByteArray& output, int& exitCode) {
  {
    std::ofstream(config.toStdString()) << R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": )"
                                         << screen.width() << R"(, "height": )" << screen.height()
                                         << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  }
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child runs this one case whatever shard of the suite the parent is.
  env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  env.insert(QStringLiteral("QM_SCALED_CHILD"), QStringLiteral("1"));
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
  env.insert(QStringLiteral("QM_DATA_DIR"), dataDir);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  const bool ended = child.waitForFinished(240000);
  output = child.readAll();
  exitCode = child.exitCode();
  return ended;
}

/// The full name of a test, as a filter names it.
inline QString FullTestName(const ::testing::TestInfo& test) {
  return QString::fromLatin1(test.test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(test.name());
}

/// Runs the current test again in a process of its own on an offscreen
/// screen of the given size at the given scale (see RunTestsOnScreen).
inline void RunCurrentTestOnScreen(QSize screen, int scale, const QString& config, const QString& dataDir) {
  QByteArray output;
  int exitCode = -1;
  ASSERT_TRUE(RunTestsOnScreen(FullTestName(*::testing::UnitTest::GetInstance()->current_test_info()), screen, scale,
                               config, dataDir, output, exitCode));
  EXPECT_EQ(exitCode, 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

/// Runs the current test on its screen in a process of its own, together
/// with the tests of its suite on the same screen (the same parameter name,
/// after the last '/') that this run runs too, so that they share one start of
/// the sanitized program and of Qt; each of them takes its own verdict from
/// that process when its turn comes. Each still starts from a home folder of
/// its own, as the cases of one process do.
inline void RunCurrentTestWithItsScreensNeighbours(QSize screen, int scale, const QString& config,
                                                   const QString& dataDir) {
  struct Verdict {
    bool passed = false;
    std::string output;
  };
  static std::map<QString, Verdict> verdicts;  // by full test name, from the processes already run
  const ::testing::TestInfo& current = *::testing::UnitTest::GetInstance()->current_test_info();
  const QString name = FullTestName(current);
  if (!verdicts.contains(name)) {
    const QString screenName = name.mid(name.lastIndexOf(QLatin1Char('/')));
    QStringList together;
    const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    for (int i = 0; i < suite->total_test_count(); ++i) {
      const ::testing::TestInfo& test = *suite->GetTestInfo(i);
      const QString other = FullTestName(test);
      if (test.should_run() && other.endsWith(screenName) && !verdicts.contains(other)) together << other;
    }
    QByteArray output;
    int exitCode = -1;
    const bool ended = RunTestsOnScreen(together.join(QLatin1Char(':')), screen, scale, config, dataDir, output, exitCode);
    // A test's verdict is its own "OK" line; one the process did not reach
    // (it ended early or hung) fails with everything the process wrote. A
    // process that failed when every test passed (a leak found at its exit)
    // fails them all.
    bool allPassed = ended;
    for (const QString& test : together) {
      const qsizetype from = output.indexOf("[ RUN      ] " + test.toLatin1() + "\n");
      const qsizetype next = from < 0 ? -1 : output.indexOf("[ RUN      ] ", from + 1);
      const QByteArray section = from < 0 ? output : output.mid(from, next < 0 ? -1 : next - from);
      Verdict& verdict = verdicts[test];
      verdict.passed = ended && section.contains("[       OK ] " + test.toLatin1() + " (");
      verdict.output = section.toStdString();
      allPassed = allPassed && verdict.passed;
    }
    if (allPassed && exitCode != 0) {
      for (const QString& test : together) verdicts[test] = {false, output.toStdString()};
    }
  }
  // Taken once: a repeated run (--gtest_repeat) runs the tests again.
  const Verdict verdict = verdicts.at(name);
  verdicts.erase(name);
  EXPECT_TRUE(verdict.passed) << verdict.output;
}

}  // namespace qm::tests

#endif
