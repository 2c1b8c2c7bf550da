/*
 * Backs the document tests with a throwaway agenda folder holding a single year folder. Tables are
 * created from the host schema catalogue when first needed, and records are appended one at a time
 * through a host table. Small helpers give Czech formats, parsed amounts and a count of the
 * process's open descriptors.
 */
#include "document_fixture.h"

#include "host/host_schema.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace arvelo::test {

namespace {
// The demo and test tables are many small SQLite files: in memory where the
// system has it, so that syncs to disk do not dominate.
QString sablona() {
    // Prefers /dev/shm when it is a writable directory and otherwise uses the system temporary
    // folder; QTemporaryDir replaces the trailing XXXXXX with a unique suffix.
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base =
        shm.isDir() && shm.isWritable() ? shm.absoluteFilePath() : QDir::tempPath();
    return base + QStringLiteral("/arvelo-doklady-XXXXXX");
}

// Creates the table from its catalogue definition only when its .DAT file is missing, so repeated
// calls keep existing records. A fatal assertion here returns from this helper only, not from the
// calling test.
void vytvoritV(const QString& slozka, const char* tabulka) {
    const host::TableDef* def = host::schema::find(QString::fromLatin1(tabulka));
    ASSERT_NE(def, nullptr) << tabulka;
    const QString cesta = slozka + def->name;
    if (!QFile::exists(cesta + QStringLiteral(".DAT"))) {
        QString chyba;
        ASSERT_EQ(host::CreateTable(cesta, *def, false, &chyba), host::result::Ok)
            << chyba.toStdString();
    }
}
} // namespace

DokladovaAgenda::DokladovaAgenda() : m_dir(sablona()) {
    EXPECT_TRUE(m_dir.isValid());
    EXPECT_TRUE(QDir().mkpath(rok()));
}

void DokladovaAgenda::vytvorit(const char* tabulka) {
    vytvoritV(rok(), tabulka);
}

// Each call opens the table, appends one record, sets the given fields, posts and closes, so tests
// can add rows to any table in any order.
void DokladovaAgenda::pridat(const char* tabulka, Hodnoty hodnoty) {
    vytvorit(tabulka);
    auto t = host::TBFTable::create();
    ASSERT_EQ(t->Open(rok() + QString::fromLatin1(tabulka)), host::result::Ok);
    t->Append();
    for (const auto& [pole, hodnota] : hodnoty) {
        ASSERT_EQ(t->SetValue(QString::fromLatin1(pole), hodnota), host::result::Ok) << pole;
    }
    ASSERT_EQ(t->Post(), host::result::Ok) << t->LastError().toStdString();
    t->Close();
}

void DokladovaAgenda::viceSazeb() {
    // The VAT-period table goes into the agenda folder itself, not into the year folder.
    vytvoritV(agenda(), "UCDPHOBD");
}

void DokladovaAgenda::pripojit(app::THlavniData& data) const {
    data.Kontext.AdresarAgendy = agenda();
    data.SazbyDPH.Nacist(agenda());
}

app::SystemFormats ceskeFormaty() {
    return app::SystemFormats(QLocale(QLocale::Czech, QLocale::Czechia));
}

int otevrenychSouboru() {
    // Counts the entries of /proc/self/fd, so the figure is only available on Linux.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

Currency kc(const char* text) {
    // Dereferences the parse result, so callers pass well-formed amounts such as 12.50.
    return *Currency::parse(QString::fromLatin1(text));
}

} // namespace arvelo::test
