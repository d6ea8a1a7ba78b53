#ifndef QM_TESTS_GUI_APP_SCALEDRUN_H
#define QM_TESTS_GUI_APP_SCALEDRUN_H

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>

namespace qm::tests {

/// This process is the run of a test that RunCurrentTestOnScreen started.
inline bool IsScaledChild() { return qEnvironmentVariableIsSet("QM_SCALED_CHILD"); }

/// Runs the current test again in a process of its own (the screen and the
/// scale are fixed when Qt starts) on an offscreen screen of the given size
/// at the given scale; config names the screen file to write, dataDir the
/// model catalogue's folder.
inline void RunCurrentTestOnScreen(QSize screen, int scale, const QString& config, const QString& dataDir) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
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
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(test->test_suite_name()),
                                                          QString::fromLatin1(test->name()))});
  ASSERT_TRUE(child.waitForFinished(240000));
  const QByteArray output = child.readAll();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

}  // namespace qm::tests

#endif
