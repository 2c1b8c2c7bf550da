/*
 * Tests the console prompts' error output, the replacement of control characters, and the
 * detection of unknown command-line options. stderrOf captures the error output by pointing
 * descriptor 2 at a pipe while the function runs.
 */
#include "app/command_line.h"
#include "app/prompts.h"
#include "app/qt_prompts.h"

#include <QStringList>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace arvelo::app;

namespace {

// What a function prints on the error output.
template <class F> QString stderrOf(F&& f) {
    // Flushed before the redirect so earlier buffered output is not captured, and again after f so
    // f's output reaches the pipe.
    std::fflush(stderr);
    int fds[2];
    if (::pipe(fds) != 0) {
        return QStringLiteral("<no pipe>");
    }
    // Keeps the original error output for restoring. Closing the pipe's write end after dup2 and
    // restoring descriptor 2 leaves no writer, so the read loop ends at end of file.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(fds[1], STDERR_FILENO);
    ::close(fds[1]);
    f();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    QByteArray out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, int(n));
    }
    ::close(fds[0]);
    return QString::fromUtf8(out);
}

// A message already starting with "Chyba:" is printed as is. Otherwise the prefix is added, a
// carriage return becomes a line break, and ESC becomes U+FFFD.
TEST(ConsolePrompts, AMessageThatNamesItsKindGetsNoSecondPrefix) {
    ConsolePrompts prompts;
    EXPECT_EQ(stderrOf([&] {
                  prompts.message(
                      MessageKind::Error,
                      QStringLiteral("Chyba: vybraná agenda neobsahuje žádný účetní rok."),
                      Buttons::Ok, QString());
              }),
              QStringLiteral("Chyba: vybraná agenda neobsahuje žádný účetní rok.\n"));
    EXPECT_EQ(stderrOf([&] {
                  prompts.message(MessageKind::Error, QStringLiteral("Nelze číst\rsoubor\x1b[2J"),
                                  Buttons::Ok, QString());
              }),
              QStringLiteral("Chyba: Nelze číst\nsoubor\uFFFD[2J\n"));
}

// Without keep, tab and line breaks become spaces, so "\r\n" gives two. C0, DEL, C1 and
// bidirectional controls become U+FFFD, while letters with diacritics pass unchanged.
TEST(ControlCharacters, AreReplacedAndLineBreaksKeptOnlyWhenAsked) {
    struct Case {
        QString text;
        bool keep;
        QString expected;
    } cases[] = {
        {QStringLiteral("Účet\t518"), false, QStringLiteral("Účet 518")},
        {QStringLiteral("a\nb\r\nc"), false, QStringLiteral("a b  c")},
        {QStringLiteral("a\nb"), true, QStringLiteral("a\nb")},
        {QStringLiteral("zvonek\x07 esc\x1b del\x7f c1\u0085"), false,
         QStringLiteral("zvonek\uFFFD esc\uFFFD del\uFFFD c1\uFFFD")},
        {QStringLiteral("obrácený\u202etext\u2066"), false,
         QStringLiteral("obrácený\uFFFDtext\uFFFD")},
        {QStringLiteral("Žluťoučký kůň"), false, QStringLiteral("Žluťoučký kůň")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withoutControlCharacters(c.text, c.keep), c.expected) << c.text.toStdString();
    }
}

// "-" after the complete parameter ?MAIN=/m/?MAIN is refused, but "-kopie/?MAIN" continues the
// open ?MAIN=/data/Money. NeznamaVolbaProgramu returns the first refused option, or an empty
// string.
TEST(UnknownOptions, SingleDashIsRefusedUnlessInsideAnOpenHostParameter) {
    EXPECT_TRUE(batch::JeNeznamaVolba(QStringLiteral("-format"), {}));
    EXPECT_TRUE(batch::JeNeznamaVolba(QStringLiteral("-"), {QStringLiteral("?MAIN=/m/?MAIN")}));
    EXPECT_FALSE(batch::JeNeznamaVolba(QStringLiteral("?MAIN=/m/?MAIN"), {}));
    // "?MAIN=/data/Money -kopie/?MAIN" split at its blanks by the host.
    EXPECT_FALSE(batch::JeNeznamaVolba(QStringLiteral("-kopie/?MAIN"),
                                       {QStringLiteral("?MAIN=/data/Money")}));
    EXPECT_EQ(batch::NeznamaVolbaProgramu({QStringLiteral("?MAIN=/data/Money"),
                                           QStringLiteral("-kopie/?MAIN"), QStringLiteral("-x")}),
              QStringLiteral("-x"));
    EXPECT_EQ(batch::NeznamaVolbaProgramu({QStringLiteral("?MAIN=/m/?MAIN")}), QString());
    EXPECT_TRUE(batch::Pouziti().startsWith(QStringLiteral("Použití:\n")));
}

} // namespace
