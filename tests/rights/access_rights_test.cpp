/*
 * Tests TS3AccessRights, which finds the current user in the access-rights tables under a folder
 * and reads that user's rights. Two layouts are covered: the newer PRISTUP and PRISTUP2 pair, and
 * the older PRISUZIV and PRISPOL pair. Helpers build table rows, storing passwords scrambled in
 * the newer layout and plain in the older one, and createTable writes the rows into the test's own
 * temporary folder. Each check builds a reader on the folder, calls CheckUser and then inspects
 * ID, names, right levels, flags and LastError. openFilesUnder counts descriptors still pointing
 * into the folder, so the tests can require every table to be closed again after both success and
 * failure.
 */
#include "rights/access_rights.h"
#include "rights/scramble.h"
#include "rights_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

using namespace arvelo;
using namespace arvelo::rights;
using namespace arvelo::rights::test;
using host::Variant;

namespace {

// Sets or removes an environment variable for one test, then restores it.
class EnvGuard {
public:
    // The old value is kept only if the variable was set, so the destructor can tell a value to
    // restore from a variable to remove.
    EnvGuard(const char* name, std::optional<QByteArray> value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name)) {
            m_old = qgetenv(name);
        }
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~EnvGuard() {
        if (m_old) {
            qputenv(m_name, *m_old);
        } else {
            qunsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// Open file descriptors on files inside a folder: the cursors left open.
int openFilesUnder(const QString& folder) {
    int count = 0;
    // The folder is made canonical because the descriptor links resolve to canonical targets; a
    // path reached through a symlink would otherwise match nothing.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // Each entry in /proc/self/fd is a symlink to what that descriptor has open, so the count
    // works only where that folder exists, as on Linux.
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        if (fd.symLinkTarget().startsWith(canonical)) {
            ++count;
        }
    }
    return count;
}

// The message the tests expect whenever no user matches.
const QString NotFound =
    QStringLiteral("Aktuální uživatel nebyl nalezen v databázi přístupových práv Money.");

// Every right starts at the given level and the password goes in scrambled. KonfigName is cfg
// followed by the id, so id 1 gives cfg1.
Row newUser(int id, const QString& name, const QString& password, const QString& level) {
    Row row = allLevels(pristupDef(), level);
    row[QStringLiteral("ID")] = id;
    row[QStringLiteral("Jmeno")] = name;
    row[QStringLiteral("KonfigName")] = QStringLiteral("cfg") + QString::number(id);
    row[QStringLiteral("Poznamka")] = QStringLiteral("pozn");
    row[QStringLiteral("Password")] = Scramble(password);
    return row;
}

// No ID is set on this row. The tests pair it with a users row by giving both the same password,
// and a mismatch leaves the user missing from PRISTUP2.
Row secondRow(const QString& password, const QString& level) {
    Row row = allLevels(pristup2Def(), level);
    row[QStringLiteral("Password")] = Scramble(password);
    return row;
}

// Older-layout users keep the password as plain text. UzivOS and PrihlZp drive the login without a
// password, and a PrihlZp of 0 refuses that login.
Row oldUser(int id, const QString& name, const QString& password, const QString& osUser,
            int prihlZp) {
    return {{QStringLiteral("ID_Pristup"), id},
            {QStringLiteral("Jmeno"), name},
            {QStringLiteral("KonfigName"), QStringLiteral("cfg")},
            {QStringLiteral("Poznamka"), QString()},
            {QStringLiteral("Password"), password},
            {QStringLiteral("UzivOS"), osUser},
            {QStringLiteral("PrihlZp"), prihlZp},
            {QStringLiteral("VisPorCenu"), true},
            {QStringLiteral("UzamceniDo"), false},
            {QStringLiteral("ZobrAkce"), true}};
}

// An older-layout right is a separate row keyed by the user's id, naming the right and holding its
// letter.
Row item(int id, const char* polozka, const char* hodnota) {
    return {{QStringLiteral("FL_Pristup"), id},
            {QStringLiteral("Polozka"), QString::fromLatin1(polozka)},
            {QStringLiteral("Hodnota"), QString::fromLatin1(hodnota)}};
}

class AccessRightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + QStringLiteral("/");
    }
    QTemporaryDir dir;
    QString root;
};

} // namespace

TEST(Scramble, IsItsOwnInverseAndMatchesTheRule) {
    EXPECT_EQ(Scramble(QString()), QString());
    // 'a' ^ 22, 'b' ^ 23, 'c' ^ 24
    const QString once = Scramble(QStringLiteral("abc"));
    ASSERT_EQ(once.size(), 3);
    EXPECT_EQ(once.at(0).unicode(), 'a' ^ 22);
    EXPECT_EQ(once.at(1).unicode(), 'b' ^ 23);
    EXPECT_EQ(once.at(2).unicode(), 'c' ^ 24);
    // Scrambling twice restores the input, both for accented text and for plain ASCII.
    for (const QString& text :
         {QStringLiteral("tajné heslo"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!")}) {
        EXPECT_EQ(Scramble(Scramble(text)), text);
    }
    // Beyond 255 the index wraps in the low 8 bits: index 250 XORs with (272 & 0xFF).
    const QString longText(300, QChar(u'x'));
    EXPECT_EQ(Scramble(longText).at(250).unicode(), 'x' ^ 0x10);
    EXPECT_EQ(Scramble(Scramble(longText)), longText);
    // Characters beyond 8 bits stay distinct and come back.
    EXPECT_EQ(Scramble(QStringLiteral("ř")).at(0).unicode(), 0x0159 ^ 22);
    EXPECT_NE(Scramble(QStringLiteral("ř")), Scramble(QString(QChar(0x59))));
    EXPECT_EQ(Scramble(Scramble(QStringLiteral("řeka Želivka"))), QStringLiteral("řeka Želivka"));
    EXPECT_EQ(Scramble(QByteArray("abc")), QByteArray("\x77\x75\x7b"));
}

// The derivation is deterministic: two calls give the same 16 bytes.
TEST(Scramble, KeyIsSixteenBytesFromATwelveCharacterPhrase) {
    const QByteArray key = KlicPrav();
    EXPECT_EQ(key.size(), 16);
    EXPECT_EQ(KlicPrav(), key);
}

// Only a single upper-case A or R carries a level, 2 or 1 respectively. Any other text gives 0,
// including lower case, empty text and two letters.
TEST(AccessRights, RightLevelOfText) {
    const std::pair<const char*, int> cases[] = {{"A", 2}, {"R", 1}, {"N", 0},
                                                 {"", 0},  {"a", 0}, {"AR", 0}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TS3AccessRights::RightLevel(QString::fromLatin1(text)), expected) << text;
    }
}

// The user sought is the second row in both tables, so the lookup cannot rely on the first row.
// Rights are read from both tables.
TEST_F(AccessRightsTest, NewerLayoutFindsTheUserByPasswordAndReadsEveryRight) {
    Row spravce =
        newUser(1, QStringLiteral("Správce"), QStringLiteral("tajne"), QStringLiteral("N"));
    spravce[QStringLiteral("Vysledovka")] = QStringLiteral("A");
    spravce[QStringLiteral("Pristupova")] = QStringLiteral("R");
    spravce[QStringLiteral("JUKUhradDl")] = QStringLiteral("A");
    spravce[QStringLiteral("UzamceniDo")] = true;
    Row druhy = secondRow(QStringLiteral("tajne"), QStringLiteral("N"));
    druhy[QStringLiteral("KonfUdZas")] = QStringLiteral("R");
    druhy[QStringLiteral("JUInterniD")] = QStringLiteral("A");
    createTable(
        root, pristupDef(),
        {newUser(2, QStringLiteral("Jiný"), QStringLiteral("jine"), QStringLiteral("A")), spravce});
    createTable(root, pristup2Def(),
                {secondRow(QStringLiteral("jine"), QStringLiteral("A")), druhy});

    TS3AccessRights r(root);
    EXPECT_TRUE(r.NovyFormat());
    ASSERT_TRUE(r.CheckUser(QStringLiteral("tajne"))) << r.LastError().toStdString();
    EXPECT_EQ(r.LastError(), QString());
    EXPECT_EQ(r.ID(), 1);
    EXPECT_EQ(r.Jmeno(), QStringLiteral("Správce"));
    EXPECT_EQ(r.KonfigName(), QStringLiteral("cfg1"));
    EXPECT_EQ(r.Poznamka(), QStringLiteral("pozn"));
    EXPECT_EQ(r.Password(), QStringLiteral("tajne"));
    EXPECT_EQ(r.Vysledovka(), 2);
    EXPECT_EQ(r.PristupovaPrava(), 1);
    // These rights come from PRISTUP: JUKUhradDl set to A gives 2, and VystaveneF left at N gives
    // 0.
    EXPECT_EQ(r.Uroven(Pravo::JUKUhradDl), 2);
    EXPECT_EQ(r.Uroven(Pravo::VystaveneF), 0);
    EXPECT_EQ(r.Uroven(Pravo::KonfUdZas), 1);  // from PRISTUP2
    EXPECT_EQ(r.Uroven(Pravo::JUInterniD), 2); // from PRISTUP2
    EXPECT_EQ(r.Uroven(Pravo::SeznamPPop), 0); // from PRISTUP2
    EXPECT_TRUE(r.Hodnota(Priznak::UzamceniDo));
    EXPECT_FALSE(r.Hodnota(Priznak::VisPorCenu));
    // No descriptor may stay open after CheckUser returns.
    EXPECT_EQ(openFilesUnder(root), 0);

    // The count sees a cursor that is left open.
    auto cursor = host::TBFTable::create();
    // Opening a table directly must raise the count, which shows the earlier zero comes from
    // closed tables and not from a count that sees nothing.
    ASSERT_EQ(cursor->Open(root + QStringLiteral("PRISTUP")), host::result::Ok);
    EXPECT_GT(openFilesUnder(root), 0);
}

TEST_F(AccessRightsTest, NewerLayoutPasswordCases) {
    struct Case {
        const char* stored;
        const char* given;
        bool accepted;
    };
    const Case cases[] = {
        {"", "", true}, // empty password accepted only when stored empty
        {"heslo", "", false},
        {"heslo", "Heslo", false}, // passwords match exactly
        {"heslo", "heslo", true},
    };
    // Each case rewrites both tables in the same folder before building a new reader.
    for (const Case& c : cases) {
        createTable(
            root, pristupDef(),
            {newUser(5, QStringLiteral("U"), QString::fromLatin1(c.stored), QStringLiteral("A"))});
        createTable(root, pristup2Def(),
                    {secondRow(QString::fromLatin1(c.stored), QStringLiteral("A"))});
        TS3AccessRights r(root);
        EXPECT_EQ(r.CheckUser(QString::fromLatin1(c.given)), c.accepted)
            << c.stored << "/" << c.given;
        // A rejection sets the not-found message; an acceptance leaves LastError empty.
        EXPECT_EQ(r.LastError(), c.accepted ? QString() : NotFound);
    }
}

// With no user rows at all, any password is accepted with ID 0, an empty KonfigName, a default
// name and level 2 for every right.
TEST_F(AccessRightsTest, EmptyUserTableAcceptsEverybodyWithFullRights) {
    createTable(root, pristupDef(), {});
    createTable(root, pristup2Def(), {});
    TS3AccessRights r(root);
    ASSERT_TRUE(r.CheckUser(QStringLiteral("cokoli")));
    EXPECT_EQ(r.Jmeno(), QStringLiteral("uživatel bez jména"));
    EXPECT_EQ(r.ID(), 0);
    EXPECT_EQ(r.KonfigName(), QString());
    for (int i = 0; i < PocetPrav; ++i) {
        EXPECT_EQ(r.Uroven(static_cast<Pravo>(i)), 2);
    }
    EXPECT_TRUE(r.Hodnota(Priznak::ZobrAkce));
}

// The password matches user 42 in PRISTUP, but the only PRISTUP2 row has another password. The
// lookup therefore fails with an internal error naming id 42, and no right is left set.
TEST_F(AccessRightsTest, NewerLayoutUserMissingFromTheSecondTable) {
    createTable(root, pristupDef(),
                {newUser(42, QStringLiteral("U"), QStringLiteral("p"), QStringLiteral("A"))});
    createTable(root, pristup2Def(), {secondRow(QStringLiteral("jine"), QStringLiteral("A"))});
    TS3AccessRights r(root);
    EXPECT_FALSE(r.CheckUser(QStringLiteral("p")));
    EXPECT_EQ(r.LastError(),
              QStringLiteral("Interní chyba - uživatel ID 42 nebyl nalezen v databázi PRISTUP2."));
    EXPECT_EQ(r.Vysledovka(), 0);
    EXPECT_EQ(openFilesUnder(root), 0);
}

// Each failure message joins a fixed text with the table's full path, which ends in upper-case
// .DAT.
TEST_F(AccessRightsTest, OpenAndIndexFailuresNameTheTable) {
    // No PRISTUP2: the open failure names it.
    createTable(root, pristupDef(),
                {newUser(1, QStringLiteral("U"), QStringLiteral("p"), QStringLiteral("A"))});
    {
        TS3AccessRights r(root);
        EXPECT_FALSE(r.CheckUser(QStringLiteral("p")));
        EXPECT_EQ(r.LastError(), QStringLiteral("Nastala chyba při otevírání databáze ") + root +
                                     QStringLiteral("PRISTUP2.DAT"));
        EXPECT_EQ(openFilesUnder(root), 0);
    }
    // A users table without the "Password" index.
    host::TableDef noPasswordIndex = pristupDef();
    dropIndex(noPasswordIndex, QStringLiteral("Password"));
    createTable(root, noPasswordIndex,
                {newUser(1, QStringLiteral("U"), QStringLiteral("p"), QStringLiteral("A"))});
    createTable(root, pristup2Def(), {secondRow(QStringLiteral("p"), QStringLiteral("A"))});
    {
        TS3AccessRights r(root);
        EXPECT_FALSE(r.CheckUser(QStringLiteral("p")));
        EXPECT_EQ(r.LastError(), QStringLiteral("Nastala chyba při nastavení indexu databáze ") +
                                     root + QStringLiteral("PRISTUP.DAT"));
        EXPECT_EQ(openFilesUnder(root), 0);
    }
    // A users table without a right column is refused, not guessed at.
    host::TableDef noRight = pristupDef();
    std::erase_if(noRight.fields,
                  [](const host::FieldDef& f) { return f.name == QStringLiteral("Vysledovka"); });
    Row u = newUser(1, QStringLiteral("U"), QStringLiteral("p"), QStringLiteral("A"));
    u.erase(QStringLiteral("Vysledovka"));
    createTable(root, noRight, {u});
    {
        TS3AccessRights r(root);
        EXPECT_FALSE(r.CheckUser(QStringLiteral("p")));
        EXPECT_TRUE(r.LastError().startsWith(QStringLiteral("Nastala chyba při čtení databáze")));
        EXPECT_EQ(r.Vysledovka(), 0);
        EXPECT_EQ(openFilesUnder(root), 0);
    }
}

TEST_F(AccessRightsTest, OlderLayoutFindsByPasswordAndLooksRightsUpByItem) {
    createTable(
        root, prisuzivDef(),
        {oldUser(7, QStringLiteral("Novák"), QStringLiteral("Heslo"), QStringLiteral("novak"), 1),
         oldUser(8, QStringLiteral("Dvořák"), QStringLiteral("heslo"), QStringLiteral("dvorak"),
                 1)});
    createTable(root, prispolDef(),
                {item(7, "Vysledovka", "N"), item(7, "PristupovaPrava", "A"),
                 item(7, "ElObch", "R"), item(8, "Vysledovka", "R")});
    // The users file is renamed to mixed case, and the reader must still find it.
    QFile::rename(root + QStringLiteral("PRISUZIV.DAT"), root + QStringLiteral("PrisUziv.dat"));

    struct Case {
        const char* password;
        int id;
        int vysledovka;
        int pristupova;
        int elObch;
    };
    // Both passwords differ only in case; each finds its own user.
    const Case cases[] = {{"Heslo", 7, 0, 2, 1}, {"heslo", 8, 1, 2, 2}};
    // User 7 has Vysledovka N giving 0, PristupovaPrava A giving 2 and ElObch R giving 1. User 8
    // has only a Vysledovka R row, so its other two rights get 2 from having no row.
    for (const Case& c : cases) {
        TS3AccessRights r(root);
        EXPECT_FALSE(r.NovyFormat());
        ASSERT_TRUE(r.CheckUser(QString::fromLatin1(c.password))) << r.LastError().toStdString();
        EXPECT_EQ(r.ID(), c.id);
        EXPECT_EQ(r.Password(), QString::fromLatin1(c.password));
        EXPECT_EQ(r.Vysledovka(), c.vysledovka);
        EXPECT_EQ(r.PristupovaPrava(), c.pristupova); // "A" when no row
        EXPECT_EQ(r.Uroven(Pravo::Elektronic), c.elObch);
        EXPECT_TRUE(r.Hodnota(Priznak::VisPorCenu));
        EXPECT_FALSE(r.Hodnota(Priznak::UzamceniDo));
        EXPECT_EQ(openFilesUnder(root), 0);
    }
    // Upper-case HESLO matches neither stored password, so older-layout passwords are compared
    // exactly.
    TS3AccessRights r(root);
    EXPECT_FALSE(r.CheckUser(QStringLiteral("HESLO")));
    EXPECT_EQ(r.LastError(), NotFound);
}

// With the users table present but no PRISPOL table, every right is granted at level 2.
TEST_F(AccessRightsTest, OlderLayoutWithoutItemTableGrantsEveryLevel) {
    createTable(root, prisuzivDef(),
                {oldUser(3, QStringLiteral("U"), QStringLiteral("p"), QString(), 1)});
    QFile::rename(root + QStringLiteral("PRISUZIV.DAT"), root + QStringLiteral("PRISUZIV.dat"));
    TS3AccessRights r(root);
    EXPECT_FALSE(r.NovyFormat());
    ASSERT_TRUE(r.CheckUser(QStringLiteral("p")));
    EXPECT_EQ(r.Vysledovka(), 2);
    EXPECT_EQ(r.Uroven(Pravo::JUKUhradDl), 2);
}

// An empty password makes the reader take the system user name from USERNAME, or else from USER,
// and match it against UzivOS.
TEST_F(AccessRightsTest, OlderLayoutEmptyPasswordUsesTheOperatingSystemUser) {
    createTable(
        root, prisuzivDef(),
        {oldUser(11, QStringLiteral("Novák"), QStringLiteral("x"), QStringLiteral("novak"), 1),
         oldUser(12, QStringLiteral("Zákaz"), QStringLiteral("y"), QStringLiteral("zakaz"), 0)});
    createTable(root, prispolDef(), {item(11, "Vysledovka", "R")});
    QFile::rename(root + QStringLiteral("PRISUZIV.DAT"), root + QStringLiteral("PrisUziv.dat"));

    struct Case {
        std::optional<QByteArray> username;
        std::optional<QByteArray> user;
        bool accepted;
        int id;
    };
    const Case cases[] = {
        {QByteArray("novak"), QByteArray("zakaz"), true, 11}, // USERNAME first
        {std::nullopt, QByteArray("NOVAK"), true, 11},        // else USER; names ignore case
        {QByteArray("zakaz"), std::nullopt, false, 0},        // PrihlZp 0
        {QByteArray("nikdo"), std::nullopt, false, 0},
        {std::nullopt, std::nullopt, false, 0},
    };
    // Both guards set or remove their variable for this case only and restore it when the
    // iteration ends.
    for (const Case& c : cases) {
        const EnvGuard g1("USERNAME", c.username);
        const EnvGuard g2("USER", c.user);
        TS3AccessRights r(root);
        EXPECT_EQ(r.CheckUser(QString()), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(r.ID(), c.id);
            // Vysledovka 1 comes from user 11's R item; PristupovaPrava has no row and so gets 2.
            EXPECT_EQ(r.Vysledovka(), 1);
            EXPECT_EQ(r.PristupovaPrava(), 2);
        } else {
            EXPECT_EQ(r.LastError(), NotFound);
            EXPECT_EQ(r.Vysledovka(), 0);
        }
        EXPECT_EQ(openFilesUnder(root), 0);
    }
}

// Without the UzivOS index the system-user lookup fails while setting the index. The message names
// PRISUZIV.DAT even though the file on disk is PrisUziv.dat.
TEST_F(AccessRightsTest, OlderLayoutWithoutOsUserIndexFails) {
    host::TableDef def = prisuzivDef();
    dropIndex(def, QStringLiteral("UzivOS"));
    createTable(root, def,
                {oldUser(1, QStringLiteral("U"), QStringLiteral("x"), QStringLiteral("u"), 1)});
    QFile::rename(root + QStringLiteral("PRISUZIV.DAT"), root + QStringLiteral("PrisUziv.dat"));
    const EnvGuard g("USERNAME", QByteArray("u"));
    TS3AccessRights r(root);
    EXPECT_FALSE(r.CheckUser(QString()));
    EXPECT_EQ(r.LastError(), QStringLiteral("Nastala chyba při nastavení indexu databáze ") + root +
                                 QStringLiteral("PRISUZIV.DAT"));
    EXPECT_EQ(openFilesUnder(root), 0);
}

namespace {

// Keeps the first 4096 bytes and writes zeros over the rest, so the file remains but its later
// content cannot be read.
void zeroPagesAfterTheFirst(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    ASSERT_GT(size, 4096);
    ASSERT_TRUE(f.seek(4096));
    f.write(QByteArray(int(size - 4096), '\0'));
}

// A users table that cannot be read must never look like one without users,
// which would admit everybody with every right.
TEST_F(AccessRightsTest, AnUnreadableUsersTableRefusesEverybody) {
    struct Layout {
        const char* name;
        bool newer;
    };
    // Both layouts are checked; the newer one also gets its second table.
    for (const Layout& layout : {Layout{"PRISTUP", true}, Layout{"PRISUZIV", false}}) {
        SCOPED_TRACE(layout.name);
        QTemporaryDir scratch;
        const QString folder = scratch.path() + u'/';
        std::vector<Row> users;
        std::vector<Row> second;
        // Three hundred users make the file larger than 4096 bytes, so zeroing after the first
        // page removes real data.
        for (int id = 1; id <= 300; ++id) {
            const QString password = QStringLiteral("heslo%1").arg(id);
            if (layout.newer) {
                users.push_back(newUser(id, QStringLiteral("U%1").arg(id), password,
                                        QStringLiteral("N")));
                second.push_back(secondRow(password, QStringLiteral("N")));
            } else {
                users.push_back(oldUser(id, QStringLiteral("U%1").arg(id), password,
                                        QStringLiteral("os%1").arg(id), 1));
            }
        }
        if (layout.newer) {
            createTable(folder, pristupDef(), users);
            createTable(folder, pristup2Def(), second);
        } else {
            createTable(folder, prisuzivDef(), users);
        }
        const QString file = folder + QLatin1String(layout.name) + QStringLiteral(".DAT");

        // Held by another process past the busy wait.
        {
            const QByteArray name = file.toUtf8();
            sqlite3* other = nullptr;
            // A second SQLite connection takes an exclusive lock on the users file, so the reader
            // cannot read it while the lock is held.
            ASSERT_EQ(sqlite3_open(name.constData(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            TS3AccessRights r(folder);
            EXPECT_FALSE(r.CheckUser(QStringLiteral("heslo7")));
            EXPECT_EQ(r.Vysledovka(), 0);
            // After rollback and close, a fresh reader accepts the same password, which shows the
            // refusal came only from the lock.
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            TS3AccessRights again(folder);
            EXPECT_TRUE(again.CheckUser(QStringLiteral("heslo7")));
        }

        zeroPagesAfterTheFirst(file);
        // A real password, an unknown one and the empty one must all be refused with a read error;
        // a table that cannot be read must never get the admit-everybody treatment of an empty
        // table.
        for (const char* password : {"heslo7", "cokoli", ""}) {
            TS3AccessRights r(folder);
            EXPECT_FALSE(r.CheckUser(QString::fromLatin1(password))) << password;
            EXPECT_TRUE(r.LastError().startsWith(
                QStringLiteral("Nastala chyba při čtení databáze přístupových práv Money: ")))
                << r.LastError().toStdString();
            EXPECT_EQ(r.Vysledovka(), 0);
            EXPECT_EQ(openFilesUnder(folder), 0);
        }
    }
}

} // namespace
