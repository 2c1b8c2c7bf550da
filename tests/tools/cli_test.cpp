/*
 * Runs the host tool named by ARVELO_HOST_TOOL as a child process and checks its commands end to
 * end. It covers usage errors with exit 2, the schema listing, building a demo data root, and a
 * dump–import–dump round trip through CSV. It also checks that a bad CSV row leaves the table
 * unchanged and that check exits 1 once a table file is overwritten with text. Each step uses
 * files left by the steps before it in one scratch folder, so their order matters.
 */
#include "scratch_dir.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An exit code of -1 marks a tool that did not start or did not end normally.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// The input is written and stdin closed at once, so a command that reads it sees end of input;
// each run may take up to 120 seconds.
ToolRun arveloHost(const QStringList& args, const QByteArray& input = QByteArray()) {
    QProcess p;
    p.start(QStringLiteral(ARVELO_HOST_TOOL), args);
    if (!p.waitForStarted()) {
        return {};
    }
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return ToolRun{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                   p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

// The tool's commands as a user runs them: exit codes, output and messages.
TEST(ArveloHostTool, RunsItsCommands) {
    QTemporaryDir dir(arvelo::testing::scratchTemplate());
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/data");

    // No arguments and a non-numeric --lines value are both usage errors, exit code 2.
    EXPECT_EQ(arveloHost({}).exitCode, 2);
    EXPECT_EQ(
        arveloHost({QStringLiteral("demo"), root, QStringLiteral("--lines"), QStringLiteral("x")})
            .exitCode,
        2);
    const ToolRun schema = arveloHost({QStringLiteral("schema")});
    EXPECT_EQ(schema.exitCode, 0);
    EXPECT_TRUE(schema.out.contains("UCDENIK\trok\t"));
    EXPECT_TRUE(schema.out.contains("PRISTUP\tdata\t"));
    EXPECT_TRUE(arveloHost({QStringLiteral("schema"), QStringLiteral("ucdenik")})
                    .out.contains("index UcMD"));
    // An unknown table name is an error of the command, exit code 1, not a usage error.
    EXPECT_EQ(arveloHost({QStringLiteral("schema"), QStringLiteral("NIC")}).exitCode, 1);

    const ToolRun demo =
        arveloHost({QStringLiteral("demo"), root, QStringLiteral("--lines"), QStringLiteral("300"),
                    QStringLiteral("--years"), QStringLiteral("1"), QStringLiteral("--seed"),
                    QStringLiteral("3")});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    EXPECT_TRUE(demo.out.contains("AGENDA.001/ROK.001/UCDENIK: 300 "));

    // Dump in index order, import into a new table, dump again.
    const QString journal = root + QStringLiteral("/agenda.001/rok.001/ucdenik");
    const ToolRun first = arveloHost(
        {QStringLiteral("dump"), journal, QStringLiteral("--index"), QStringLiteral("UcMD")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // 301 CRLF line ends: one header line plus the 300 demo rows.
    EXPECT_EQ(first.out.count("\r\n"), 301);
    QFile csv(dir.path() + QStringLiteral("/journal.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(first.out);
    csv.close();
    const QString copy = dir.path() + QStringLiteral("/UCDENIK");
    const ToolRun imported = arveloHost({QStringLiteral("import"), copy, csv.fileName()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // The index name in lower case must select the same UcMD order and give identical text.
    EXPECT_EQ(arveloHost(
                  {QStringLiteral("dump"), copy, QStringLiteral("--index"), QStringLiteral("ucmd")})
                  .out,
              first.out);
    EXPECT_EQ(arveloHost(
                  {QStringLiteral("dump"), copy, QStringLiteral("--index"), QStringLiteral("Neni")})
                  .exitCode,
              1);

    // A bad row: its line in the message, nothing written.
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Cislo,Castka\r\n1,10.00\r\n2,deset\r\n");
    csv.close();
    const ToolRun bad = arveloHost({QStringLiteral("import"), copy, csv.fileName()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("Řádek 3, pole Castka"))) << bad.err.toStdString();
    EXPECT_TRUE(bad.err.contains(QStringLiteral("Nic nebylo zapsáno")));
    // The failed import must leave the copy dumping exactly as before.
    EXPECT_EQ(arveloHost(
                  {QStringLiteral("dump"), copy, QStringLiteral("--index"), QStringLiteral("UcMD")})
                  .out,
              first.out);

    // The check: the demo reads as it is; a table that is not one is refused, exit 1.
    const ToolRun fine = arveloHost({QStringLiteral("check"), root});
    EXPECT_EQ(fine.exitCode, 0) << fine.out.toStdString() << fine.err.toStdString();
    EXPECT_TRUE(fine.out.contains("AGENDA.001/ROK.001/UCDENIK.DAT: v pořádku\n"));
    // Overwriting the chart of accounts with plain text gives check one table to refuse.
    QFile chart(root + QStringLiteral("/AGENDA.001/ROK.001/UCOSNOVA.DAT"));
    ASSERT_TRUE(chart.open(QIODevice::WriteOnly | QIODevice::Truncate));
    chart.write("toto není tabulka\n");
    chart.close();
    const ToolRun refused = arveloHost({QStringLiteral("check"), root});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.contains("AGENDA.001/ROK.001/UCOSNOVA.DAT: odmítnuta\n"))
        << refused.out.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Program odmítne 1 souborů")))
        << refused.err.toStdString();
    // check without a data root is a usage error, exit 2.
    EXPECT_EQ(arveloHost({QStringLiteral("check")}).exitCode, 2);
}

} // namespace
