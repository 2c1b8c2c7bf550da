#pragma once

// Journal tables as other tools write them: the same lines kept in the
// storage variants a user meets (collations, text dates, REAL day numbers,
// REAL or text amounts, extra columns), built with plain SQL as sqlite3 or a
// script would, for the reader's and the tools' tests.

#include "host/host_collation.h"
#include "host/host_schema.h"
#include "host/sql_text.h"

#include <QString>
#include <QStringList>
#include <sqlite3.h>
#include <vector>

namespace arvelo::testing {

struct JournalLine {
    int cislo;
    const char* datum; // ISO date, optionally with a time
    double day;        // the same date as a day number
    const char* ucMD;
    const char* ucD;
    const char* castka; // units, exact decimal
    const char* zakazka;
};

// Keys that differ only in the case of Czech letters, an integral amount (which
// a NUMERIC column turns into an integer), a date with a time of day.
inline const std::vector<JournalLine>& journalLines() {
    static const std::vector<JournalLine> lines = {
        {3, "2025-01-01", 45658.0, "Řez-01", "311000", "1234.5", "Čistá"},
        {1, "2025-03-01", 45717.0, "řez-01", "321000", "0.1", "čistá"},
        {2, "2025-03-01T10:30:00", 45717.4375, "ŘEZ-02", "Řez-01", "1000", "ZAK-01"},
        {5, "2024-12-31", 45657.0, "501100", "řez-02", "-99999.9999", ""},
        {4, "2025-06-30", 45838.0, "částa", "ČÁSTA", "0", "zak-01"},
        {6, "2025-02-28", 45716.0, "ČÁSTA", "501100", "922337203685.4775", "Zakázka-č11"},
    };
    return lines;
}

enum class DateForm { DayNumber, IsoText, DayNumberText };
enum class AmountForm { TenThousandths, Units, UnitsText };

// How one variant declares and fills the journal.
struct StorageVariant {
    const char* name;
    const char* textType;       // declared type of text columns, with any collation
    const char* indexCollation; // collation named in the index for text keys ("" = none)
    const char* dateType;
    DateForm dateForm;
    const char* amountType;
    AmountForm amountForm;
    bool extraColumn; // a column the catalogue does not know
    bool flagsAsText; // "ano"/"ne" in the flag column
};

// A collation the reader does not know: the tool that made the file had it.
inline int reverseCompare(void*, int aLen, const void* a, int bLen, const void* b) {
    return -arvelo::host::compareHostText(static_cast<const char*>(a), aLen,
                                          static_cast<const char*>(b), bLen);
}

// Makes `path` + ".DAT" holding the journal lines in the variant's form.
// Empty on success, else the SQLite message.
inline QString writeJournalVariant(const QString& path, const StorageVariant& v,
                                   const std::vector<JournalLine>& lines = journalLines()) {
    using arvelo::host::FieldType;
    using arvelo::host::quoteIdent;
    const arvelo::host::TableDef& def = *arvelo::host::schema::find(QStringLiteral("UCDENIK"));
    sqlite3* db = nullptr;
    const QByteArray file = (path + QStringLiteral(".DAT")).toUtf8();
    if (sqlite3_open(file.constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("open");
    }
    arvelo::host::registerHostCollation(db);
    sqlite3_create_collation(db, "CZECH", SQLITE_UTF8, nullptr, &reverseCompare);
    QStringList columns;
    for (const arvelo::host::FieldDef& f : def.fields) {
        QString type;
        switch (f.type) {
        case FieldType::Text:
            type = QString::fromLatin1(v.textType);
            break;
        case FieldType::Date:
            type = QString::fromLatin1(v.dateType);
            break;
        case FieldType::Amount:
            type = QString::fromLatin1(v.amountType);
            break;
        default:
            type = QStringLiteral("INTEGER");
            break;
        }
        columns << quoteIdent(f.name) + u' ' + type;
    }
    if (v.extraColumn) {
        columns << QStringLiteral("Obec TEXT");
    }
    QStringList sql;
    sql << QStringLiteral("CREATE TABLE UCDENIK (%1)").arg(columns.join(u','));
    for (const arvelo::host::IndexDef& idx : def.indexes) {
        QStringList keys;
        for (const QString& field : idx.fields) {
            const bool text = def.field(field)->type == FieldType::Text;
            keys << quoteIdent(field) +
                        (text && *v.indexCollation
                             ? QStringLiteral(" COLLATE ") + QString::fromLatin1(v.indexCollation)
                             : QString());
        }
        sql << QStringLiteral("CREATE INDEX %1 ON UCDENIK (%2)")
                   .arg(quoteIdent(idx.name), keys.join(u','));
    }
    QString error;
    for (const QString& s : sql) {
        if (sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_stmt* ins = nullptr;
    if (error.isEmpty()) {
        const QString insert =
            QStringLiteral("INSERT INTO UCDENIK (Cislo, Datum, UcMD, UcD, Castka, Zakazka, Del%1) "
                           "VALUES (?,?,?,?,?,?,?%2)")
                .arg(v.extraColumn ? QStringLiteral(", Obec") : QString(),
                     v.extraColumn ? QStringLiteral(",'Brno'") : QString());
        if (sqlite3_prepare_v2(db, insert.toUtf8().constData(), -1, &ins, nullptr) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
        }
    }
    for (const JournalLine& l : lines) {
        if (!error.isEmpty()) {
            break;
        }
        sqlite3_bind_int(ins, 1, l.cislo);
        switch (v.dateForm) {
        case DateForm::DayNumber:
            sqlite3_bind_double(ins, 2, l.day);
            break;
        case DateForm::IsoText:
            sqlite3_bind_text(ins, 2, l.datum, -1, SQLITE_TRANSIENT);
            break;
        case DateForm::DayNumberText:
            sqlite3_bind_text(ins, 2, QByteArray::number(l.day, 'f', 4).constData(), -1,
                              SQLITE_TRANSIENT);
            break;
        }
        sqlite3_bind_text(ins, 3, l.ucMD, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 4, l.ucD, -1, SQLITE_TRANSIENT);
        const QByteArray units(l.castka);
        switch (v.amountForm) {
        case AmountForm::TenThousandths: {
            const qsizetype dot = units.indexOf('.');
            QByteArray digits = dot < 0 ? units + "0000" : units.left(dot) + units.mid(dot + 1);
            for (qsizetype n = dot < 0 ? 4 : units.size() - dot - 1; n < 4; ++n) {
                digits += '0';
            }
            sqlite3_bind_int64(ins, 5, digits.toLongLong());
            break;
        }
        case AmountForm::Units:
            sqlite3_bind_double(ins, 5, units.toDouble());
            break;
        case AmountForm::UnitsText:
            sqlite3_bind_text(ins, 5, l.castka, -1, SQLITE_TRANSIENT);
            break;
        }
        sqlite3_bind_text(ins, 6, l.zakazka, -1, SQLITE_TRANSIENT);
        if (v.flagsAsText) {
            sqlite3_bind_text(ins, 7, l.cislo % 2 == 1 ? "ano" : "ne", -1, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int(ins, 7, l.cislo % 2);
        }
        if (sqlite3_step(ins) != SQLITE_DONE) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_close(db);
    return error;
}

// The variants the reader must read as the program's own journal.
inline const std::vector<StorageVariant>& readableVariants() {
    static const std::vector<StorageVariant> variants = {
        {"own layout", "TEXT COLLATE HOSTCI", "", "DATE", DateForm::DayNumber, "AMOUNT",
         AmountForm::TenThousandths, false, false},
        {"NOCASE columns", "TEXT COLLATE NOCASE", "", "DATE", DateForm::DayNumber, "AMOUNT",
         AmountForm::TenThousandths, false, false},
        {"NOCASE index", "TEXT", "NOCASE", "DATE", DateForm::DayNumber, "AMOUNT",
         AmountForm::TenThousandths, false, false},
        {"unknown collation", "TEXT", "CZECH", "DATE", DateForm::DayNumber, "AMOUNT",
         AmountForm::TenThousandths, false, false},
        {"unknown column collation", "TEXT COLLATE CZECH", "", "DATE", DateForm::DayNumber,
         "AMOUNT", AmountForm::TenThousandths, false, false},
        {"sqlite3 defaults", "TEXT", "", "REAL", DateForm::DayNumber, "REAL", AmountForm::Units,
         false, false},
        {"ISO text dates", "TEXT COLLATE HOSTCI", "", "TEXT", DateForm::IsoText, "AMOUNT",
         AmountForm::TenThousandths, false, false},
        {"ISO text in a DATE column", "TEXT COLLATE HOSTCI", "", "DATE", DateForm::IsoText,
         "AMOUNT", AmountForm::TenThousandths, false, false},
        {"day numbers as text", "VARCHAR(50)", "", "VARCHAR(20)", DateForm::DayNumberText,
         "VARCHAR(20)", AmountForm::UnitsText, false, true},
        {"NUMERIC amounts", "TEXT COLLATE HOSTCI", "", "DATE", DateForm::DayNumber, "NUMERIC",
         AmountForm::Units, false, false},
        {"extra column", "TEXT COLLATE HOSTCI", "", "DATE", DateForm::DayNumber, "AMOUNT",
         AmountForm::TenThousandths, true, false},
        {"untyped columns", "", "", "", DateForm::IsoText, "", AmountForm::UnitsText, true, true},
    };
    return variants;
}

} // namespace arvelo::testing
