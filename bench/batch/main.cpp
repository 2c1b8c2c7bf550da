// The batch mode as a user runs it, a process from start to its last byte of
// output, beside one SQL GROUP BY (order, account) over both sides of the same
// journal files: time, peak memory of each and their ratio.
//
//   bench_batch [DIR] [--lines N] [--runs R] [--arvelo PATH]
//
// DIR keeps the demo data root (DIR/<N>/) between runs; without it the root is
// made in a temporary folder. Default 1 000 000 lines over two years, the best
// of R runs (default 3). Every measurement is a child process of its own, so
// that its peak memory (ru_maxrss, mapped journal pages included) is its own.

#include "app/agenda.h"
#include "app/locale_format.h"
#include "arvelo-host/demo_agenda.h"
#include "host/host_collation.h"
#include "host/host_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace arvelo;

struct Measurement {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0; // user + system: what a loaded machine disturbs least
    long peakKiB = 0;
    long long rows = 0;
};

Measurement waitFor(pid_t child, const QElapsedTimer& t) {
    int status = 0;
    rusage usage{};
    Measurement m;
    if (child <= 0 || wait4(child, &status, 0, &usage) != child) {
        return m;
    }
    m.seconds = double(t.nsecsElapsed()) / 1e9;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    m.peakKiB = usage.ru_maxrss;
    m.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return m;
}

// The program itself, its output going to a file as a user's --vystup would.
Measurement batchRun(const QString& binary, const QStringList& arguments) {
    std::vector<QByteArray> bytes;
    bytes.push_back(binary.toLocal8Bit());
    for (const QString& a : arguments) {
        bytes.push_back(a.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& b : bytes) {
        argv.push_back(b.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Data problems of the demo (lines without a date) go to standard error.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer t;
    t.start();
    pid_t child = 0;
    const int rc = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? waitFor(child, t) : Measurement{};
}

// GROUP BY (order, account) per journal file and side, in a child process.
Measurement sqlGroupBy(const QString& agenda) {
    std::fflush(stdout);
    int fd[2];
    if (pipe(fd) != 0) {
        return {};
    }
    QElapsedTimer t;
    t.start();
    const pid_t child = fork();
    if (child == 0) {
        close(fd[0]);
        long long rows = 0;
        bool ok = true;
        for (const char* year : {"ROK.001/", "ROK.002/"}) {
            sqlite3* db = nullptr;
            const QByteArray file = (agenda + QLatin1String(year) + "UCDENIK.DAT").toUtf8();
            if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
                SQLITE_OK) {
                _exit(1);
            }
            host::registerHostCollation(db);
            for (const char* sql :
                 {"SELECT Zakazka, UcMD, sum(Castka) FROM UCDENIK WHERE NOT Del AND NOT Free "
                  "GROUP BY Zakazka COLLATE HOSTCI, UcMD",
                  "SELECT Zakazka, UcD, sum(Castka) FROM UCDENIK WHERE NOT Del AND NOT Free "
                  "GROUP BY Zakazka COLLATE HOSTCI, UcD"}) {
                sqlite3_stmt* stmt = nullptr;
                ok = ok && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
                while (ok && sqlite3_step(stmt) == SQLITE_ROW) {
                    ++rows;
                }
                sqlite3_finalize(stmt);
            }
            sqlite3_close_v2(db);
        }
        const ssize_t written = write(fd[1], &rows, sizeof rows);
        _exit(ok && written == ssize_t(sizeof rows) ? 0 : 1);
    }
    close(fd[1]);
    long long rows = 0;
    const bool got = child > 0 && read(fd[0], &rows, sizeof rows) == ssize_t(sizeof rows);
    close(fd[0]);
    Measurement m = waitFor(child, t);
    m.ok = m.ok && got;
    m.rows = rows;
    return m;
}

// The fastest of several runs is the least disturbed one; peak memory is the largest seen.
Measurement best(int runs, const std::function<Measurement()>& work) {
    Measurement b;
    for (int i = 0; i < runs; ++i) {
        const Measurement m = work();
        if (!m.ok) {
            return m;
        }
        if (!b.ok || m.seconds < b.seconds) {
            const long peak = std::max(b.peakKiB, m.peakKiB);
            b = m;
            b.peakKiB = peak;
        }
    }
    return b;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString dir;
    QString binary = QStringLiteral(ARVELO_BINARY);
    long long lines = 1000000;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"--lines" && i + 1 < argc) {
            lines = QString::fromLocal8Bit(argv[++i]).toLongLong();
        } else if (a == u"--runs" && i + 1 < argc) {
            runs = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        } else if (a == u"--arvelo" && i + 1 < argc) {
            binary = QString::fromLocal8Bit(argv[++i]);
        } else if (a.startsWith(u'-')) {
            std::fprintf(stderr,
                         "usage: bench_batch [DIR] [--lines N] [--runs N] [--arvelo BINARY]\n");
            return 2;
        } else {
            dir = a;
        }
    }
    QTemporaryDir temp;
    if (dir.isEmpty()) {
        dir = temp.path();
    }
    const QString root = QDir(dir).absoluteFilePath(QString::number(lines)) + u'/';
    const QString agenda = root + QStringLiteral("AGENDA.001/");
    if (!QFileInfo::exists(agenda + QStringLiteral("ROK.002/UCDENIK.DAT"))) {
        std::printf("generating a demo agenda of %lld lines in %s ...\n", lines, qPrintable(root));
        // Made in a child process: the runs measured below are spawned from this one, and a
        // spawned child's peak memory starts from what its parent held when it was started.
        std::fflush(stdout);
        const pid_t generator = fork();
        if (generator == 0) {
            demo::DemoOptions options;
            options.lines = lines;
            options.years = 2;
            QString error;
            const bool ok = demo::createDemoDataRoot(root, options, &error);
            if (!ok) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
            }
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        if (generator < 0 || waitpid(generator, &status, 0) != generator || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            return 1;
        }
    }
    const app::SystemFormats formats;
    const QDate od = app::RozsahRoku(agenda + QStringLiteral("ROK.001/"), formats).od;
    const QDate do_ = app::RozsahRoku(agenda + QStringLiteral("ROK.002/"), formats).do_;
    const QString output = QDir(dir).absoluteFilePath(QStringLiteral("bench_batch.out"));
    const QStringList host = {QStringLiteral("?MAIN=%1?MAIN").arg(root),
                              QStringLiteral("?AKTROK=%1ROK.002/?AKTROK").arg(agenda),
                              QStringLiteral("?MVERZE=12.50?MVERZE"),
                              QStringLiteral("?AKTDATUMM=10.12.2026?AKTDATUMM"),
                              QStringLiteral("?AKTHESLO=?AKTHESLO"),
                              QStringLiteral("?AKTCFGNAME=Bench?AKTCFGNAME")};
    const QStringList period = {QStringLiteral("--od"), od.toString(Qt::ISODate),
                                QStringLiteral("--do"), do_.toString(Qt::ISODate)};

    std::printf("journal of %lld lines, two years (%s .. %s), best of %d runs\n", lines,
                qPrintable(od.toString(Qt::ISODate)), qPrintable(do_.toString(Qt::ISODate)), runs);
    sqlGroupBy(agenda); // once, so that every run starts from the page cache
    const Measurement sql = best(runs, [&] { return sqlGroupBy(agenda); });
    if (!sql.ok) {
        std::fprintf(stderr, "the GROUP BY failed\n");
        return 1;
    }
    std::printf("%-40s %8s %9s %12s\n", "", "wall", "cpu", "peak RSS");
    std::printf("%-40s %8.3f s %7.3f s %9ld KiB  (%lld result rows)\n",
                "SQL GROUP BY (order, account), both sides", sql.seconds, sql.cpuSeconds,
                sql.peakKiB, sql.rows);

    struct Mode {
        const char* name;
        QStringList options;
    };
    const Mode modes[] = {
        {"batch, by orders, json", {"--seskupit", "zakazky", "--format", "json"}},
        {"batch, by orders, csv", {"--seskupit", "zakazky", "--format", "csv"}},
        {"batch, by orders, text", {"--seskupit", "zakazky", "--format", "text"}},
        {"batch, not split, json", {"--format", "json"}},
    };
    int failures = 0;
    for (const Mode& mode : modes) {
        const QStringList arguments = QStringList{QStringLiteral("--batch")} + host + period +
                                      mode.options +
                                      QStringList{QStringLiteral("--vystup"), output};
        const Measurement m = best(runs, [&] { return batchRun(binary, arguments); });
        if (!m.ok) {
            std::fprintf(stderr, "%s failed\n", mode.name);
            ++failures;
            continue;
        }
        std::printf("%-40s %8.3f s %7.3f s %9ld KiB  %.2fx the GROUP BY (cpu %.2fx), output %lld "
                    "bytes\n",
                    mode.name, m.seconds, m.cpuSeconds, m.peakKiB, m.seconds / sql.seconds,
                    m.cpuSeconds / sql.cpuSeconds, (long long)QFileInfo(output).size());
    }
    QFile::remove(output);
    return failures == 0 ? 0 : 1;
}
