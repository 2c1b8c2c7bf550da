/*
 * Exercises the rights file from content to disk and back. SestavitRadky turns a TObsahPrav into
 * key=value lines, and UlozSoubor packs them with the key into a file made of "HSL", a
 * little-endian CRC-32 and bit-inverted Base64. NactiSoubor and PrecistRadky must then give back
 * equal lines and content. Damaged envelopes, unreadable numbers, a full disk and an unwritable
 * folder must each end in -1 with one prompt message and the old file unchanged. A seeded mutation
 * loop drives Obal, Rozbal and the parser over thousands of random files.
 */
#include "rights/rights_file.h"
#include "rights/rights_list.h"
#include "rights/scramble.h"
#include "rights_fixture.h"
#include "support/full_disk.h"
#include "support/permissions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

using namespace arvelo::rights;
using namespace arvelo::rights::test;

namespace {

// Only ID and name are set; every restriction keeps its default, so a test that cares about
// filters must fill them itself.
TUzivatelPrav user(qint32 id, const QString& name) {
    TUzivatelPrav u;
    u.ID = id;
    u.Jmeno = name;
    return u;
}

// The content mixes set and cleared flags, a negative ID, and a name holding '=' and non-ASCII
// letters. The writer must therefore split only at the first '=' and carry the text through
// unchanged.
TObsahPrav twoUsers() {
    TObsahPrav obsah;
    obsah.RozsirenaPrava = true;
    TUzivatelPrav a = user(1, QStringLiteral("Správce"));
    // The four values fill the filter in the order its lines are written: LOCK, CHECK, TEXT, NEG.
    // A true flag is written as -1, so this user yields 1LOCKCINN=-1, which the round-trip test
    // checks.
    a.Omezeni.Cinn = {true, true, QStringLiteral("OBCHOD;VYROBA;"), true};
    a.Omezeni.Ucty = {false, true, QStringLiteral("501100;518;"), false};
    // A two-flag filter takes LOCK then CHECK, so the false check gives the 1CHECKNEOVLIV=0 line
    // expected below.
    a.Omezeni.NeOvliv = {true, false};
    TUzivatelPrav b = user(-5, QStringLiteral("Účetní = paní Nováková"));
    b.Omezeni.Zak = {true, false, QString(), false};
    b.Omezeni.IgPrev = {true, true};
    obsah.Uzivatele = {a, b};
    return obsah;
}

// An unopenable file reads as an empty array, so byte comparisons treat a missing file like an
// empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT in this void helper leaves only the helper; the calling test goes on and reports
// later mismatches as well.
void writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(data), data.size());
}

class RightsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Each test gets its own temporary folder, so the check for leftover files sees only what
        // UlozSoubor created.
        path = dir.path() + QStringLiteral("/ORBPRA.TLD");
    }
    QTemporaryDir dir;
    QString path;
    QByteArray key = KlicPrav();
};

} // namespace

// Enciphering adds at least one byte of padding: the cipher is always the next multiple of 8 above
// the length. So 0 gives 8, 7 gives 8, 8 gives 16 and 17 gives 24.
TEST(RightsCipher, FinalBlockCarriesTheRemainder) {
    const QByteArray key = KlicPrav();
    // Lengths 0 to 17 cover an empty text, a partial block, exactly one and two blocks, and two
    // blocks plus one byte.
    for (int length = 0; length <= 17; ++length) {
        QByteArray plain;
        for (int i = 0; i < length; ++i) {
            plain.append(static_cast<char>('a' + i));
        }
        const QByteArray cipher = soubor_prav::Zasifrovat(plain, key);
        EXPECT_EQ(cipher.size(), (length / 8 + 1) * 8) << length;
        // Full blocks are enciphered as they stand: the same 8 bytes give the same block.
        if (length >= 8) {
            // If the first block depended on later bytes, this comparison would fail for every
            // length from 9 up.
            EXPECT_EQ(cipher.left(8), soubor_prav::Zasifrovat(plain.left(8), key).left(8));
        }
        const auto back = soubor_prav::Desifrovat(cipher, key);
        ASSERT_TRUE(back.has_value()) << length;
        EXPECT_EQ(*back, plain);
    }
    // A length that is no multiple of the block, an empty text or another key do not decipher.
    const QByteArray cipher = soubor_prav::Zasifrovat(QByteArray("ROZSIRENAPRAVA=0"), key);
    // The 16-byte text enciphers to 24 bytes; cutting one leaves 23, which is no multiple of 8 and
    // must be refused.
    EXPECT_FALSE(soubor_prav::Desifrovat(cipher.left(cipher.size() - 1), key));
    EXPECT_FALSE(soubor_prav::Desifrovat(QByteArray(), key));
    QByteArray otherKey = key;
    // Flipping the lowest bit of one key byte must make deciphering fail outright rather than
    // return other bytes.
    otherKey[0] = static_cast<char>(otherKey[0] ^ 1);
    EXPECT_FALSE(soubor_prav::Desifrovat(cipher, otherKey));
}

TEST_F(RightsFileTest, TwoUsersWrittenAndReadBack) {
    const TObsahPrav obsah = twoUsers();
    const QStringList lines = SestavitRadky(obsah);
    const QStringList keys = {
        "ID",        "JMENO",      "LOCKCINN",    "CHECKCINN",    "TEXTCINN",   "NEGCINN",
        "LOCKSTRED", "CHECKSTRED", "TEXTSTRED",   "NEGSTRED",     "LOCKZAK",    "CHECKZAK",
        "TEXTZAK",   "NEGZAK",     "LOCKUCTY",    "CHECKUCTY",    "TEXTUCTY",   "NEGUCTY",
        "LOCKOVLIV", "CHECKOVLIV", "LOCKNEOVLIV", "CHECKNEOVLIV", "LOCKIGPREV", "CHECKIGPREV"};
    // Two header lines plus 24 keys for each of the two users: 2 + 2 * 24 = 50 lines.
    ASSERT_EQ(lines.size(), 2 + 2 * keys.size());
    EXPECT_EQ(lines[0], QStringLiteral("ROZSIRENAPRAVA=-1"));
    EXPECT_EQ(lines[1], QStringLiteral("RECORDCOUNT=2"));
    for (int n = 1; n <= 2; ++n) {
        for (int k = 0; k < keys.size(); ++k) {
            // Users' blocks follow each other in key order; user 2's ID, for example, sits at 2 +
            // 24 + 0 = 26.
            const QString& line = lines[2 + (n - 1) * keys.size() + k];
            EXPECT_TRUE(line.startsWith(QString::number(n) + keys[k] + u'=')) << line.toStdString();
        }
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("1TEXTCINN=OBCHOD;VYROBA;")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1LOCKCINN=-1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1CHECKNEOVLIV=0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2ID=-5")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2JMENO=Účetní = paní Nováková")));

    ASSERT_EQ(UlozSoubor(lines, path, nullptr, key), 0);
    const QByteArray file = readAll(path);
    // The header is 3 magic bytes plus 4 CRC bytes, so anything from byte 7 on is the body.
    ASSERT_GT(file.size(), 7);
    EXPECT_EQ(file.left(3), QByteArray("HSL"));
    // Undoing the bitwise inversion of every body byte gives back the Base64 text that the CRC
    // covers.
    QByteArray base64 = file.mid(7);
    for (char& c : base64) {
        c = static_cast<char>(~static_cast<unsigned char>(c));
    }
    // zlib's crc32 is seeded with its own initial value and run over the whole Base64 text.
    const auto crc = static_cast<quint32>(crc32(crc32(0L, Z_NULL, 0),
                                                reinterpret_cast<const Bytef*>(base64.constData()),
                                                static_cast<uInt>(base64.size())));
    // The CRC is stored little-endian in bytes 3 to 6: byte 3 is the lowest 8 bits.
    const auto stored = static_cast<quint32>(
        static_cast<unsigned char>(file[3]) | static_cast<unsigned char>(file[4]) << 8 |
        static_cast<unsigned char>(file[5]) << 16 | static_cast<unsigned char>(file[6]) << 24);
    EXPECT_EQ(stored, crc);
    // With AbortOnBase64DecodingErrors any non-Base64 character makes the result false, so the
    // body must be pure Base64.
    EXPECT_TRUE(QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors));

    QStringList readBack;
    ASSERT_EQ(NactiSoubor(readBack, path, nullptr, key), 0);
    EXPECT_EQ(readBack, lines);
    const auto content = PrecistRadky(readBack);
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(*content, obsah);
    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ORBPRA.TLD")});
}

TEST_F(RightsFileTest, DamagedFilesAreRefused) {
    ASSERT_EQ(UlozSoubor(SestavitRadky(twoUsers()), path, nullptr, key), 0);
    const QByteArray good = readAll(path);
    const QString formatMessage =
        QStringLiteral("Soubor ") + path + QStringLiteral(" má chybný formát.");

    struct Case {
        const char* what;
        QByteArray data;
    };
    QByteArray tampered = good;
    // Flipping bit 2 of the middle byte corrupts the Base64 body while the magic and stored CRC
    // stay intact.
    tampered[good.size() / 2] = static_cast<char>(tampered[good.size() / 2] ^ 0x04);
    QByteArray wrongMagic = good;
    wrongMagic[0] = 'X';
    QByteArray wrongCrc = good;
    // Byte 4 is the second CRC byte, so only the checksum disagrees with the body.
    wrongCrc[4] = static_cast<char>(wrongCrc[4] + 1);
    const Case cases[] = {
        {"tampered byte", tampered},
        {"wrong magic", wrongMagic},
        {"wrong crc", wrongCrc},
        {"truncated", good.left(good.size() - 3)},
        {"only the magic", QByteArray("HSL")},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        writeAll(path, c.data);
        // The list starts non-empty to prove that a refused file clears it rather than leaving old
        // lines.
        QStringList lines{QStringLiteral("stale")};
        // Without a prompt object a failure is silent but still returns -1.
        EXPECT_EQ(NactiSoubor(lines, path, nullptr, key), -1) << c.what;
        EXPECT_TRUE(lines.isEmpty()) << c.what;
        ScriptedPrompts prompts;
        EXPECT_EQ(NactiSoubor(lines, path, &prompts, key), -1) << c.what;
        ASSERT_EQ(prompts.calls.size(), 1u) << c.what;
        EXPECT_EQ(prompts.calls[0].kind, QStringLiteral("error"));
        EXPECT_EQ(prompts.calls[0].text, formatMessage) << c.what;
    }
    ScriptedPrompts prompts;
    QStringList lines;
    // A missing file gets its own message instead of the format message used for damaged ones.
    const QString missing = dir.path() + QStringLiteral("/NENI.TLD");
    EXPECT_EQ(NactiSoubor(lines, missing, &prompts, key), -1);
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].text,
              QStringLiteral("Soubor ") + missing + QStringLiteral(" neexistuje."));
}

TEST_F(RightsFileTest, WritingReplacesTheFileWholeOrReportsTheFailure) {
    // The old file is not a valid rights file; saving must still replace it, so UlozSoubor does
    // not read the target first.
    writeAll(path, QByteArray("old content"));
    ASSERT_EQ(UlozSoubor({QStringLiteral("ROZSIRENAPRAVA=0"), QStringLiteral("RECORDCOUNT=0")},
                         path, nullptr, key),
              0);
    QStringList lines;
    ASSERT_EQ(NactiSoubor(lines, path, nullptr, key), 0);
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("ROZSIRENAPRAVA=0"), QStringLiteral("RECORDCOUNT=0")}));

    ScriptedPrompts prompts;
    // The subfolder does not exist; UlozSoubor must fail rather than create it.
    const QString nowhere = dir.path() + QStringLiteral("/chybi/ORBPRA.TLD");
    EXPECT_EQ(UlozSoubor(lines, nowhere, nullptr, key), -1);
    EXPECT_EQ(UlozSoubor(lines, nowhere, &prompts, key), -1);
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].text, QStringLiteral("Při zápisu do souboru ") + nowhere +
                                         QStringLiteral(" došlo k chybě."));
}

// A full disk once left an empty rights file and reported success, after which the extended
// rights were silently off.
TEST(RightsFileFullDisk, TheOldFileStaysAndTheFailureIsReported) {
    arvelo::test::SmallFileSystem fs;
    // Mounting a tmpfs needs privileges; without them the test is skipped with the reason.
    ARVELO_REQUIRE_MOUNT(fs);
    const QByteArray key = KlicPrav();
    const QString path = fs.file(QStringLiteral("ORBPRA.TLD"));
    ASSERT_EQ(UlozSoubor({QStringLiteral("ROZSIRENAPRAVA=1"), QStringLiteral("RECORDCOUNT=0")},
                         path, nullptr, key),
              0);
    const QByteArray before = readAll(path);
    // After fill every block is taken, so the replacement file cannot be written.
    ASSERT_TRUE(fs.fill());
    QStringList many;
    // Two thousand lines are far more than a full 64 KiB file system can take, so the write is
    // bound to fail.
    for (int i = 0; i < 2000; ++i) {
        many << QStringLiteral("UZIVATEL%1=%2").arg(i).arg(i * 7919);
    }
    ScriptedPrompts prompts;
    EXPECT_EQ(UlozSoubor(many, path, &prompts, key), -1);
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].text,
              QStringLiteral("Při zápisu do souboru ") + path + QStringLiteral(" došlo k chybě."));
    EXPECT_EQ(readAll(path), before);
    // Only the target remains beside the filler: no half-written temporary file is left.
    EXPECT_EQ(fs.entries(), QStringList{QStringLiteral("ORBPRA.TLD")});
    QStringList lines;
    EXPECT_EQ(NactiSoubor(lines, path, nullptr, key), 0);
    EXPECT_TRUE(lines.contains(QStringLiteral("ROZSIRENAPRAVA=1")));
}

TEST_F(RightsFileTest, AFileThatCannotBeReplacedStaysAsItWas) {
    // A single line without RECORDCOUNT is still saved, so UlozSoubor stores lines without
    // checking their content.
    ASSERT_EQ(UlozSoubor({QStringLiteral("ROZSIRENAPRAVA=0")}, path, nullptr, key), 0);
    const QByteArray before = readAll(path);
    // Without write permission on the folder, no entry in it can be created, renamed or removed;
    // the file's own permissions are left as they are.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ARVELO_SKIP_IF_PERMISSIONS_IGNORED(QFileInfo(dir.path()).isWritable());
    ScriptedPrompts denied;
    EXPECT_EQ(UlozSoubor({QStringLiteral("X=1")}, path, &denied, key), -1);
    // Permissions are restored before the assertions, so QTemporaryDir can still delete the folder
    // if one of them ends the test.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(denied.calls.size(), 1u);
    EXPECT_EQ(denied.calls[0].text, QStringLiteral("Nelze přepsat soubor ") + path);
    EXPECT_EQ(readAll(path), before);
}

TEST(RightsLines, KeysIgnoreCaseAndMissingKeysReadEmpty) {
    const TSeznamHodnot values({QStringLiteral("Klic=a=b"), QStringLiteral("KLIC=druhy"),
                                QStringLiteral("bez rovnitka"), QStringLiteral("cislo= 12 "),
                                QStringLiteral("minus=-1"), QStringLiteral("nula=0"),
                                QStringLiteral("pet=5"), QStringLiteral("text=x1")});
    // Both of the first two lines match "klic" ignoring case; "a=b" shows that the earlier line
    // wins and the value runs from the first '='.
    EXPECT_EQ(values.Hodnota(QStringLiteral("klic")), QStringLiteral("a=b"));
    EXPECT_EQ(values.Hodnota(QStringLiteral("chybi")), QString());
    // The value " 12 " reads as 12, so Cislo ignores surrounding spaces.
    EXPECT_EQ(values.Cislo(QStringLiteral("CISLO")), 12);
    EXPECT_EQ(values.Priznak(QStringLiteral("minus")), true);
    EXPECT_EQ(values.Priznak(QStringLiteral("nula")), false);
    // Any non-zero integer is a set flag, not just -1; a value that is not a number reads as
    // nullopt, like a missing key.
    EXPECT_EQ(values.Priznak(QStringLiteral("pet")), true);
    EXPECT_EQ(values.Priznak(QStringLiteral("text")), std::nullopt);
    EXPECT_EQ(values.Priznak(QStringLiteral("chybi")), std::nullopt);
}

TEST(RightsLines, NumbersThatDoNotReadMakeTheFileDamaged) {
    const QStringList good = SestavitRadky(twoUsers());
    ASSERT_TRUE(PrecistRadky(good).has_value());
    // Every line starting with the prefix is replaced, so "2ID=" touches only the second user's
    // ID.
    auto replaced = [&](const QString& prefix, const QString& line) {
        QStringList out = good;
        for (QString& l : out) {
            if (l.startsWith(prefix)) {
                l = line;
            }
        }
        return out;
    };
    auto without = [&](const QString& prefix) {
        QStringList out = good;
        out.removeIf([&](const QString& l) { return l.startsWith(prefix); });
        return out;
    };
    struct Case {
        const char* what;
        QStringList lines;
    };
    // Each case breaks one rule of PrecistRadky. A count of 2000000000 with two users present is
    // refused, as is 4294967296 (2^32), which does not fit a 32-bit ID. An empty LOCK value is
    // refused, whereas a missing TEXT is allowed below.
    const Case damaged[] = {
        {"count missing", without(QStringLiteral("RECORDCOUNT="))},
        {"count not a number",
         replaced(QStringLiteral("RECORDCOUNT="), QStringLiteral("RECORDCOUNT=dva"))},
        {"count negative",
         replaced(QStringLiteral("RECORDCOUNT="), QStringLiteral("RECORDCOUNT=-1"))},
        {"count beyond the users",
         replaced(QStringLiteral("RECORDCOUNT="), QStringLiteral("RECORDCOUNT=2000000000"))},
        {"flag missing", without(QStringLiteral("ROZSIRENAPRAVA="))},
        {"flag not a number",
         replaced(QStringLiteral("ROZSIRENAPRAVA="), QStringLiteral("ROZSIRENAPRAVA=ano"))},
        {"id not a number", replaced(QStringLiteral("2ID="), QStringLiteral("2ID=x"))},
        {"id beyond 32 bits", replaced(QStringLiteral("2ID="), QStringLiteral("2ID=4294967296"))},
        {"lock empty", replaced(QStringLiteral("1LOCKZAK="), QStringLiteral("1LOCKZAK="))},
        {"check missing", without(QStringLiteral("2CHECKIGPREV="))},
        {"neg not a number", replaced(QStringLiteral("1NEGUCTY="), QStringLiteral("1NEGUCTY=-"))},
    };
    for (const Case& c : damaged) {
        EXPECT_FALSE(PrecistRadky(c.lines).has_value()) << c.what;
    }
    // Texts may be missing; keys in any case.
    QStringList lower = without(QStringLiteral("1TEXTCINN="));
    for (QString& l : lower) {
        const qsizetype eq = l.indexOf(u'=');
        // Only the part before '=' is lowered; "2JMENO=Účetní…" becomes "2jmeno=Účetní…" with the
        // value kept.
        l = l.left(eq).toLower() + l.mid(eq);
    }
    const auto content = PrecistRadky(lower);
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->Uzivatele.size(), 2u);
    EXPECT_EQ(content->Uzivatele[0].Omezeni.Cinn.Text, QString());
    EXPECT_EQ(content->Uzivatele[1].Jmeno, QStringLiteral("Účetní = paní Nováková"));
    // A line break in a value would start a new key; it is written as a space.
    TObsahPrav withBreak;
    // The name carries CR LF followed by what looks like a second user's ID line.
    withBreak.Uzivatele = {user(1, QStringLiteral("a\r\n2ID=x"))};
    const auto back = PrecistRadky(SestavitRadky(withBreak));
    ASSERT_TRUE(back.has_value());
    // CR and LF each become one space, giving two spaces, and no line for "2ID=x" appears.
    EXPECT_EQ(back->Uzivatele[0].Jmeno, QStringLiteral("a  2ID=x"));
}

// Mutates valid files and their lines at random (fixed seed) and feeds them to
// the reader: every outcome must be a clean refusal or a consistent content.
TEST(RightsRobustness, RandomMutationsNeverCrashAndAreDetected) {
    // A fixed seed makes every round repeatable, so a failure printed with its round number can be
    // replayed.
    std::mt19937 rng(20261210);
    const QByteArray key = KlicPrav();
    auto randomText = [&](int maxLen) {
        // The alphabet holds the separators ';', '=' and '-', digits, a tab and Czech letters, so
        // random texts hit the parser's delimiters.
        static const char16_t alphabet[] = u"aA0;=-ěščřžýáíéúůĚŠČŘŽ \t x9";
        QString s;
        const int len = std::uniform_int_distribution<int>(0, maxLen)(rng);
        for (int i = 0; i < len; ++i) {
            s.append(QChar(
                alphabet[std::uniform_int_distribution<int>(0, std::size(alphabet) - 2)(rng)]));
        }
        return s;
    };
    auto randomContent = [&] {
        TObsahPrav o;
        o.RozsirenaPrava = rng() % 2;
        const int users = std::uniform_int_distribution<int>(0, 4)(rng);
        for (int i = 0; i < users; ++i) {
            // A raw 32-bit random value cast to qint32 also covers negative IDs.
            TUzivatelPrav u = user(static_cast<qint32>(rng()), randomText(20));
            for (TFiltrVyberu* f :
                 {&u.Omezeni.Cinn, &u.Omezeni.Stred, &u.Omezeni.Zak, &u.Omezeni.Ucty}) {
                *f = {rng() % 2 == 0, rng() % 2 == 0, randomText(30), rng() % 2 == 0};
            }
            for (TFiltrPrepinace* f : {&u.Omezeni.Ovliv, &u.Omezeni.NeOvliv, &u.Omezeni.IgPrev}) {
                *f = {rng() % 2 == 0, rng() % 2 == 0};
            }
            o.Uzivatele.push_back(u);
        }
        return o;
    };

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/ORBPRA.TLD");
    int envelopes = 0;
    int parsedMutations = 0;
    for (int round = 0; round < 3000; ++round) {
        const TObsahPrav content = randomContent();
        const QStringList lines = SestavitRadky(content);
        // Round trip of random content.
        const QByteArray file = soubor_prav::Obal(lines, key);
        const auto unpacked = soubor_prav::Rozbal(file, key);
        ASSERT_TRUE(unpacked.has_value());
        ASSERT_EQ(PrecistRadky(*unpacked), content);

        // Envelope mutations: one or more changed bytes, truncation, extension.
        QByteArray mutated = file;
        switch (rng() % 4) {
        case 0: {
            const auto at = std::uniform_int_distribution<qsizetype>(0, mutated.size() - 1)(rng);
            // XOR with 1 to 255 is never zero, so the chosen byte always changes.
            mutated[at] = static_cast<char>(mutated[at] ^ (1 + rng() % 255));
            // Every single changed byte is caught (magic, CRC, or a CRC mismatch).
            EXPECT_FALSE(soubor_prav::Rozbal(mutated, key).has_value()) << round;
            break;
        }
        case 1:
            // The new length is 0 to size-1, always shorter than the valid file.
            mutated.truncate(std::uniform_int_distribution<qsizetype>(0, mutated.size() - 1)(rng));
            EXPECT_FALSE(soubor_prav::Rozbal(mutated, key).has_value()) << round;
            break;
        case 2:
            // Random bytes may equal the originals, so no outcome is expected; Rozbal only has to
            // return.
            for (int i = 0, n = 1 + int(rng() % 8); i < n; ++i) {
                mutated[std::uniform_int_distribution<qsizetype>(0, mutated.size() - 1)(rng)] =
                    static_cast<char>(rng());
            }
            (void)soubor_prav::Rozbal(mutated, key);
            break;
        default:
            mutated.append(static_cast<char>(rng()));
            EXPECT_FALSE(soubor_prav::Rozbal(mutated, key).has_value()) << round;
            break;
        }
        // Every tenth round goes through the file reader too; a non-zero result must leave the
        // output list empty.
        if (round % 10 == 0) {
            writeAll(path, mutated);
            QStringList out;
            const int rc = NactiSoubor(out, path, nullptr, key);
            EXPECT_TRUE(rc == 0 || out.isEmpty());
            ++envelopes;
        }

        // Line mutations inside a well-formed envelope: the parser decides.
        QStringList changed = lines;
        // One to four edits; the loop stops early once removals have emptied the list.
        for (int i = 0, n = 1 + int(rng() % 4); i < n && !changed.isEmpty(); ++i) {
            const auto at = std::uniform_int_distribution<qsizetype>(0, changed.size() - 1)(rng);
            switch (rng() % 4) {
            case 0:
                changed.removeAt(at);
                break;
            case 1:
                changed[at] = randomText(12);
                break;
            case 2: {
                QString& l = changed[at];
                l.insert(std::uniform_int_distribution<qsizetype>(0, l.size())(rng), randomText(3));
                break;
            }
            default:
                // Inserting a copy of a random line creates duplicate keys, where the first
                // occurrence wins.
                changed.insert(
                    at,
                    changed[std::uniform_int_distribution<qsizetype>(0, changed.size() - 1)(rng)]);
                break;
            }
        }
        // The envelope wraps any lines, so any edited list must pack and unpack; only PrecistRadky
        // judges the content.
        const auto repacked = soubor_prav::Rozbal(soubor_prav::Obal(changed, key), key);
        ASSERT_TRUE(repacked.has_value());
        const auto parsed = PrecistRadky(*repacked);
        if (parsed) {
            const TSeznamHodnot values(*repacked);
            // When the parser accepts, the number of users must equal RECORDCOUNT as TSeznamHodnot
            // reads it, duplicates included.
            ASSERT_EQ(static_cast<qint64>(parsed->Uzivatele.size()),
                      values.Cislo(QStringLiteral("RECORDCOUNT")));
            ++parsedMutations;
        }
    }
    EXPECT_GT(envelopes, 0);
    // Both counters above zero show that the file reader and the parser's accepting path both ran.
    EXPECT_GT(parsedMutations, 0); // some mutations leave a valid file, so both paths ran
}
