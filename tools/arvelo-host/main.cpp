// arvelo-host: makes a demo host data root and moves host tables in and out as CSV.

#include "arvelo-host/data_check.h"
#include "arvelo-host/demo_agenda.h"
#include "arvelo-host/table_csv.h"
#include "host/host_schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

using namespace arvelo;

// Encodes the text as UTF-8 itself and writes the bytes plus a newline straight to the C stream,
// so the Czech messages are not passed through a locale conversion on the way out.
void print(FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    std::fputc('\n', to);
}

// Prints help for all five commands on stderr. It returns 2 so that any caller can return it
// directly as the exit code for a bad command line, kept apart from 1, which means the command
// itself failed.
int usage() {
    print(stderr,
          QStringLiteral(
              "Použití:\n"
              "  arvelo-host demo ADRESÁŘ [--lines N] [--years R] [--seed S] [--starsi-prava]\n"
              "      vytvoří ukázková data Money (práva, AGENDA.001 a AGENDA.002;\n"
              "      --starsi-prava: uživatelé ve starším formátu PRISUZIV/PRISPOL)\n"
              "  arvelo-host import TABULKA SOUBOR.csv\n"
              "      připojí řádky CSV do tabulky (cesta bez .DAT); chybějící tabulku "
              "založí podle katalogu\n"
              "  arvelo-host dump TABULKA [--index NÁZEV]\n"
              "      vypíše tabulku jako CSV na standardní výstup\n"
              "  arvelo-host schema [TABULKA]\n"
              "      vypíše katalog tabulek nebo pole a indexy jedné tabulky\n"
              "  arvelo-host check ADRESÁŘ\n"
              "      projde data jako program a u každé tabulky řekne, zda ji přečte\n"
              "      beze změny, s převodem, nebo ji odmítne (pak skončí s kódem 1)"));
    return 2;
}

// Accepts only text that toLongLong parses whole and whose value is at least min; on failure *out
// is left as it was. Example: "5" with min 1 gives 5, while "0" with min 1, "5x" or "" are
// rejected.
bool parseNumber(const QString& text, long long min, long long* out) {
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    if (!ok || v < min) {
        return false;
    }
    *out = v;
    return true;
}

// Options and the folder may come in any order. The first word not starting with "--" becomes the
// folder. A second such word or an unknown option goes to usage, and an option without a valid
// value ends with code 2.
int runDemo(const QStringList& args) {
    if (args.isEmpty()) {
        return usage();
    }
    demo::DemoOptions options;
    QString folder;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        long long value = 0;
        // Guards the look-ahead at args[i + 1], because each numeric option takes the next word as
        // its value.
        const bool hasValue = i + 1 < args.size();
        if (a == u"--lines" || a == u"--years" || a == u"--seed") {
            // --years must lie in 1..99, while --lines and --seed only need to be non-negative.
            // For example "--years 0", "--years 100" and a trailing "--seed" with no number all
            // fail here.
            if (!hasValue || !parseNumber(args[i + 1], a == u"--years" ? 1 : 0, &value) ||
                (a == u"--years" && value > 99)) {
                print(stderr, QStringLiteral("Neplatná hodnota volby %1").arg(a));
                return 2;
            }
            // Skips the consumed value so it is not also taken for the folder.
            ++i;
            if (a == u"--lines") {
                options.lines = value;
            } else if (a == u"--years") {
                options.years = int(value);
            } else {
                // The minimum of 0 keeps negatives out, so the cast to unsigned keeps the number
                // as given.
                options.seed = std::uint64_t(value);
            }
        } else if (a == u"--starsi-prava") {
            options.olderRights = true;
        } else if (folder.isEmpty() && !a.startsWith(u"--")) {
            folder = a;
        } else {
            return usage();
        }
    }
    if (folder.isEmpty()) {
        return usage();
    }
    // Only the creation is timed; the elapsed milliseconds are shown as seconds to one decimal,
    // e.g. 2345 ms prints "2.3".
    QElapsedTimer timer;
    timer.start();
    QString error;
    QStringList made;
    if (!demo::createDemoDataRoot(folder, options, &error, &made)) {
        print(stderr, QStringLiteral("Chyba: %1").arg(error));
        return 1;
    }
    for (const QString& line : made) {
        print(stdout, line);
    }
    print(stdout, QStringLiteral("Ukázková data v %1 vytvořena za %2 s.")
                      .arg(folder)
                      .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
    return 0;
}

int runImport(const QStringList& args) {
    if (args.size() != 2) {
        return usage();
    }
    // The CSV is opened here so that a missing file is reported before the table is touched;
    // importCsv gets the table path as typed, without .DAT.
    QFile csv(args[1]);
    if (!csv.open(QIODevice::ReadOnly)) {
        print(stderr, QStringLiteral("Chyba: soubor %1 nelze otevřít").arg(args[1]));
        return 1;
    }
    hosttool::ImportResult result;
    QString error;
    // On failure importCsv has already rolled back, which is why the message can say that nothing
    // was written.
    if (!hosttool::importCsv(args[0], csv, &result, &error)) {
        print(stderr, QStringLiteral("Chyba: %1. Nic nebylo zapsáno.").arg(error));
        return 1;
    }
    // Every warning is a field or a row the user may want to look at, but a
    // long list says no more than its first lines and its length.
    constexpr qsizetype shownWarnings = 50;
    // Shows at most the first 50 warnings and then only how many remain; e.g. 73 warnings print 50
    // lines and then "a dalších 23".
    for (qsizetype i = 0; i < result.warnings.size() && i < shownWarnings; ++i) {
        print(stderr, QStringLiteral("Upozornění: %1").arg(result.warnings[i]));
    }
    if (result.warnings.size() > shownWarnings) {
        print(
            stderr,
            QStringLiteral("Upozornění: a dalších %1").arg(result.warnings.size() - shownWarnings));
    }
    print(stdout, QStringLiteral("%1: %2 záznamů připojeno%3")
                      .arg(args[0])
                      .arg(result.rows)
                      .arg(result.created ? QStringLiteral(" (tabulka založena)") : QString()));
    return 0;
}

// The table and "--index NAME" may come in either order. A second table name, an unknown option,
// or "--index" as the last word goes to usage.
int runDump(const QStringList& args) {
    QString table;
    QString index;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--index" && i + 1 < args.size()) {
            index = args[++i];
        } else if (table.isEmpty() && !args[i].startsWith(u"--")) {
            table = args[i];
        } else {
            return usage();
        }
    }
    if (table.isEmpty()) {
        return usage();
    }
    QFile out;
    // Wraps the process's stdout in a QFile because dumpTable writes to any QIODevice.
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        return 1;
    }
    QString error;
    if (!hosttool::dumpTable(table, index, out, &error)) {
        // Closing flushes what QFile has buffered, so the partial CSV reaches stdout before the
        // error goes to stderr.
        out.close();
        print(stderr, QStringLiteral("Chyba: %1").arg(error));
        return 1;
    }
    return 0;
}

int runCheck(const QStringList& args) {
    if (args.size() != 1) {
        return usage();
    }
    std::vector<hosttool::FileVerdict> verdicts;
    QString error;
    // A false return means the walk itself failed; refused tables come back as verdicts instead.
    if (!hosttool::checkDataRoot(args[0], &verdicts, &error)) {
        print(stderr, QStringLiteral("Chyba: %1").arg(error));
        return 1;
    }
    // Every verdict is printed first; exit code 1 follows if any table is refused.
    int refused = 0;
    for (const hosttool::FileVerdict& v : verdicts) {
        print(stdout, QStringLiteral("%1: %2").arg(v.file, hosttool::verdictText(v.kind)));
        for (const QString& note : v.notes) {
            print(stdout, QStringLiteral("  %1").arg(note));
        }
        refused += v.kind == hosttool::FileVerdict::Kind::Refused ? 1 : 0;
    }
    if (refused > 0) {
        print(stderr, QStringLiteral("Program odmítne %1 souborů.").arg(refused));
        return 1;
    }
    return 0;
}

// Returns a short Czech label for the folder level and an empty string for a value outside the
// three cases.
QString levelText(host::FolderLevel level) {
    switch (level) {
    case host::FolderLevel::DataRoot:
        return QStringLiteral("data");
    case host::FolderLevel::Agenda:
        return QStringLiteral("agenda");
    case host::FolderLevel::Year:
        return QStringLiteral("rok");
    }
    return QString();
}

// With no argument it lists the whole catalog, one line per table; with one table name it prints
// that table's fields and indexes; more arguments go to usage.
int runSchema(const QStringList& args) {
    if (args.size() > 1) {
        return usage();
    }
    if (args.isEmpty()) {
        for (const host::TableDef& def : host::schema::tables()) {
            print(stdout, QStringLiteral("%1\t%2\t%3 polí\t%4 indexů")
                              .arg(def.name, levelText(def.level))
                              .arg(def.fields.size())
                              .arg(def.indexes.size()));
        }
        return 0;
    }
    const host::TableDef* def = host::schema::find(args[0]);
    if (!def) {
        print(stderr, QStringLiteral("Chyba: tabulka %1 není v katalogu").arg(args[0]));
        return 1;
    }
    print(stdout, QStringLiteral("%1 (%2)").arg(def->name, levelText(def->level)));
    for (const host::FieldDef& f : def->fields) {
        // A field with a size shows it in parentheses, e.g. "NAME\ttype(30)"; a field with size 0
        // shows only its type name.
        print(stdout, f.size > 0
                          ? QStringLiteral("  %1\t%2(%3)")
                                .arg(f.name, host::fieldTypeName(f.type))
                                .arg(f.size)
                          : QStringLiteral("  %1\t%2").arg(f.name, host::fieldTypeName(f.type)));
    }
    for (const host::IndexDef& idx : def->indexes) {
        print(stdout, QStringLiteral("  index %1").arg(idx.name));
    }
    return 0;
}

} // namespace

// Arguments are decoded with the local 8-bit encoding. The first word picks the command and is
// removed before the rest is handed on; no word or an unknown command goes to usage with code 2.
int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    if (args.isEmpty()) {
        return usage();
    }
    const QString command = args.takeFirst();
    if (command == u"demo") {
        return runDemo(args);
    }
    if (command == u"import") {
        return runImport(args);
    }
    if (command == u"dump") {
        return runDump(args);
    }
    if (command == u"schema") {
        return runSchema(args);
    }
    if (command == u"check") {
        return runCheck(args);
    }
    return usage();
}
