/*
 * Moves records between host tables and CSV text in both directions. dumpTable opens a table,
 * optionally switches its index, and writes a header of field names followed by one row per
 * record, each cell produced by formatValue. importCsv reads records with CsvReader, matches the
 * header to the table's fields, and turns each cell into a value with parseValue. It appends all
 * rows inside a single update that is committed only at the end, so an error anywhere rolls
 * everything back and removes a table created for this import. Written CSV is UTF-8 with commas
 * and CRLF line ends, and quotes a cell only when it must; the reader accepts a leading BOM,
 * doubled quotes and quoted cells that span lines.
 */
#include "arvelo-host/table_csv.h"

#include "host/currency.h"
#include "host/day_date.h"
#include "host/host_paths.h"
#include "host/host_schema.h"
#include "host/host_table.h"
#include "host/host_values.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>

namespace arvelo::hosttool {

using host::FieldType;
using host::Variant;

namespace {

// Milliseconds in a day, used to turn the fractional part of a day value into a time of day.
constexpr qint64 MsecsPerDay = 86400000;

// A day value of 0 becomes an empty cell. The date comes from daydate::toDate and the fraction
// gives the time, e.g. a value ending in .5 gives 43200000 ms and prints as the date plus
// "T12:00:00"; a whole number prints as the date alone.
QString formatDate(double days) {
    if (days == 0.0) {
        return QString();
    }
    const QDate date = daydate::toDate(days);
    // The time of day is the fraction's size on either side of the epoch.
    const qint64 msecs = std::llround(std::abs(days - std::trunc(days)) * double(MsecsPerDay));
    if (msecs == 0) {
        return date.toString(Qt::ISODate);
    }
    // Rounding a fraction very close to 1 can yield MsecsPerDay itself, which is not a valid time
    // of day, so it is clamped to 23:59:59.999.
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(std::min(msecs, MsecsPerDay - 1)));
    // Milliseconds are printed only when they are non-zero, so whole seconds stay in the short
    // form.
    return date.toString(Qt::ISODate) + u'T' +
           time.toString(time.msec() == 0 ? QStringLiteral("HH:mm:ss")
                                          : QStringLiteral("HH:mm:ss.zzz"));
}

// Czech names for the field types, used in import errors that say what a cell failed to be.
QString typeText(FieldType type) {
    switch (type) {
    case FieldType::Text:
        return QStringLiteral("text");
    case FieldType::Integer:
        return QStringLiteral("celé číslo");
    case FieldType::Amount:
        return QStringLiteral("částka");
    case FieldType::Date:
        return QStringLiteral("datum");
    case FieldType::Boolean:
        return QStringLiteral("logická hodnota");
    case FieldType::Float:
        return QStringLiteral("číslo");
    }
    return QString();
}

// A cell is quoted only if it holds a comma, quote, CR or LF, or starts or ends with a space, so
// that the spaces survive a reader that trims. Quotes inside are doubled: a"b is written as
// "a""b".
QString quoteCell(const QString& cell) {
    const bool needs = cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') ||
                       cell.contains(u'\r') || cell.startsWith(u' ') || cell.endsWith(u' ');
    if (!needs) {
        return cell;
    }
    QString q = cell;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Joins the cells with commas and ends the row with CRLF. It returns false when the device takes
// fewer bytes than the UTF-8 line holds.
bool writeRow(QIODevice& out, const QStringList& cells) {
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            line += u',';
        }
        line += quoteCell(cells[i]);
    }
    line += QStringLiteral("\r\n");
    const QByteArray bytes = line.toUtf8();
    return out.write(bytes) == bytes.size();
}

} // namespace

// Boolean is written as 1 or 0. Float uses 17 significant digits so that parsing the text gives
// back the same double. Date goes through formatDate, so a zero date is an empty cell.
QString formatValue(FieldType type, const Variant& value) {
    switch (type) {
    case FieldType::Text:
        return value.toString();
    case FieldType::Integer:
        return QString::number(value.toInt());
    case FieldType::Amount:
        return value.toCurrency().toPlainString();
    case FieldType::Date:
        return formatDate(value.toDate());
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    }
    return value.toString();
}

// The reverse of formatValue. Every type but Text is trimmed first, while a Text cell is kept
// exactly, spaces included. An empty Integer, Amount or Float becomes zero. nullopt means the text
// is not a value of that type, and the caller treats it as an error.
std::optional<Variant> parseValue(FieldType type, const QString& text) {
    const QString t = text.trimmed();
    switch (type) {
    case FieldType::Text:
        return Variant(text);
    case FieldType::Integer: {
        if (t.isEmpty()) {
            return Variant(std::int64_t(0));
        }
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        return ok ? std::optional<Variant>(Variant(std::int64_t(v))) : std::nullopt;
    }
    case FieldType::Amount: {
        if (t.isEmpty()) {
            return Variant(Currency());
        }
        const std::optional<Currency> c = Currency::parse(t);
        return c ? std::optional<Variant>(Variant(*c)) : std::nullopt;
    }
    case FieldType::Date: {
        const std::optional<double> d = host::parseDayText(t);
        return d ? std::optional<Variant>(Variant::date(*d)) : std::nullopt;
    }
    case FieldType::Boolean: {
        const std::optional<bool> b = host::parseFlagText(t);
        return b ? std::optional<Variant>(Variant(*b)) : std::nullopt;
    }
    case FieldType::Float: {
        if (t.isEmpty()) {
            return Variant(0.0);
        }
        bool ok = false;
        const double v = QString(t).replace(u',', u'.').toDouble(&ok);
        return ok && std::isfinite(v) ? std::optional<Variant>(Variant(v)) : std::nullopt;
    }
    }
    return std::nullopt;
}

// Returns one record, which can span several physical lines when a quoted cell holds a line break.
// *line gets the number of the record's first line, and m_line counts physical lines. A false
// return with *error untouched means the input ended; false with *error set means a quote was left
// open, and importCsv tells the two apart by whether the message is empty.
bool CsvReader::next(QStringList* cells, long long* line, QString* error) {
    cells->clear();
    QByteArray raw = m_in.readLine();
    if (raw.isEmpty()) {
        return false;
    }
    ++m_line;
    if (!m_started) {
        m_started = true;
        // The UTF-8 byte order mark is removed only from the very first line.
        if (raw.startsWith("\xEF\xBB\xBF")) {
            raw.remove(0, 3);
        }
    }
    *line = m_line;
    QString text = QString::fromUtf8(raw);
    QString cell;
    bool quoted = false;    // inside a quoted cell
    bool wasQuoted = false; // the current cell began with a quote
    qsizetype i = 0;
    for (;;) {
        if (i >= text.size()) {
            if (!quoted) {
                break;
            }
            // A quoted cell goes on over the line break.
            raw = m_in.readLine();
            // Input that ends inside quotes is an error reported at the record's first line, not
            // read as a shortened cell.
            if (raw.isEmpty()) {
                *error = QStringLiteral("Řádek %1: uvozovky nejsou uzavřeny").arg(*line);
                return false;
            }
            ++m_line;
            text = QString::fromUtf8(raw);
            i = 0;
            continue;
        }
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    cell += u'"';
                    i += 2;
                    continue;
                }
                quoted = false;
            } else {
                // Line ends met inside quotes are kept in the cell, because readLine leaves them
                // in raw.
                cell += c;
            }
            ++i;
            continue;
        }
        // A quote opens a quoted part only at the start of a cell. A quote in the middle of an
        // unquoted cell stays as text, and text after the closing quote is appended, so "ab"c
        // reads as abc. wasQuoted stops an empty quoted cell like "" from reopening on a following
        // quote.
        if (c == u'"' && cell.isEmpty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
        } else if (c == u',') {
            *cells << cell;
            cell.clear();
            wasQuoted = false;
        } else if (c == u'\r' || c == u'\n') {
            // the record's end
        } else {
            cell += c;
        }
        ++i;
    }
    *cells << cell;
    return true;
}

// Records are written in the order of the named index, or in the table's own order when indexName
// is empty. The header row is written before any record is read.
bool dumpTable(const QString& tablePath, const QString& indexName, QIODevice& out, QString* error) {
    const std::unique_ptr<host::TBFTable> table = host::TBFTable::create();
    // closer lives for the whole function, so every return, including the error paths, passes its
    // destructor.
    const host::OpenTable closer(*table);
    if (table->Open(tablePath) != host::result::Ok) {
        *error = table->LastError();
        return false;
    }
    if (!indexName.isEmpty() && table->SetIndex(indexName) != host::result::Ok) {
        *error = table->LastError();
        return false;
    }
    const std::vector<host::FieldDef>& fields = table->Fields();
    QStringList cells;
    for (const host::FieldDef& f : fields) {
        cells << f.name;
    }
    if (!writeRow(out, cells)) {
        *error = QStringLiteral("Výstup nelze zapsat");
        return false;
    }
    try {
        // Reading stops at the first result other than Ok from First or Next.
        for (int rc = table->First(); rc == host::result::Ok; rc = table->Next()) {
            cells.clear();
            for (std::size_t i = 0; i < fields.size(); ++i) {
                cells << formatValue(fields[i].type, table->Value(int(i)));
            }
            if (!writeRow(out, cells)) {
                *error = QStringLiteral("Výstup nelze zapsat");
                return false;
            }
        }
    } catch (const host::HostError& e) {
        // A dump that stops early must not look like the whole table.
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// The table name for the catalog is the last part of the normalized path, and the file tested is
// that path plus ".DAT". A missing file is created only if the table is in the catalog and its
// folder already exists; an existing file is opened as it is, with or without a catalog entry.
bool importCsv(const QString& tablePath, QIODevice& csv, ImportResult* result, QString* error) {
    *result = ImportResult{};
    const QString name = QFileInfo(host::paths::normalize(tablePath)).fileName();
    const host::TableDef* def = host::schema::find(name);
    const QString file = host::paths::resolve(tablePath + QStringLiteral(".DAT"));
    if (!QFileInfo::exists(file)) {
        if (!def) {
            *error =
                QStringLiteral("Soubor %1 neexistuje a tabulka %2 není v katalogu").arg(file, name);
            return false;
        }
        // A new file gets the host's spelling of the table name. Its folder must
        // exist: a mistyped path should not leave new folders behind.
        const QString folder =
            host::paths::resolve(QFileInfo(host::paths::normalize(tablePath)).path());
        if (!QFileInfo(folder).isDir()) {
            *error = QStringLiteral("Adresář %1 neexistuje").arg(folder);
            return false;
        }
        QString message;
        if (host::CreateTable(folder + u'/' + def->name, *def, false, &message) !=
            host::result::Ok) {
            *error = message;
            return false;
        }
        result->created = true;
    }
    const std::unique_ptr<host::TBFTable> table = host::TBFTable::create();
    // A table made for this import disappears again when the import fails.
    auto failWith = [&](const QString& message) {
        *error = message;
        table->Close(); // also undoes the rows written so far
        if (result->created) {
            QFile::remove(host::paths::resolve(tablePath + QStringLiteral(".DAT")));
        }
        result->rows = 0;
        result->warnings.clear();
        return false;
    };

    {
        const host::OpenTable closer(*table);
        if (table->Open(tablePath) != host::result::Ok) {
            return failWith(table->LastError());
        }
        CsvReader reader(csv);
        QStringList cells;
        long long line = 0;
        QString message;
        // The first record must be the header. Without a message, false here means empty input.
        if (!reader.next(&cells, &line, &message)) {
            return failWith(message.isEmpty()
                                ? QStringLiteral("Soubor CSV je prázdný, chybí řádek se jmény polí")
                                : message);
        }
        // The header: every name a field of the table, none twice. A column
        // the table does not have is left out, as the program never reads it.
        struct Column {
            int field; // -1: left out
            host::FieldType type;
            int size; // characters a text may have; 0 = not limited
            QString name;
        };
        std::vector<Column> columns;
        // Unknown columns are kept as field -1 so that every later cell still lines up with its
        // header position. A field named twice fails the import.
        for (const QString& cell : cells) {
            const QString fieldName = cell.trimmed();
            const int index = table->FieldIndex(fieldName);
            if (index < 0) {
                result->warnings << QStringLiteral("Tabulka %1 nemá pole „%2“, sloupec je vynechán")
                                        .arg(name, fieldName);
                columns.push_back(Column{-1, FieldType::Text, 0, fieldName});
                continue;
            }
            for (const Column& c : columns) {
                if (c.field >= 0 && c.field == index) {
                    return failWith(QStringLiteral("Řádek %1: pole „%2“ je v záhlaví dvakrát")
                                        .arg(line)
                                        .arg(fieldName));
                }
            }
            const host::FieldDef& field = table->Fields()[std::size_t(index)];
            // The length limit comes from the catalog, not from the opened table; a table missing
            // from the catalog has no limit, so it gets no length warnings.
            const host::FieldDef* known = def ? def->field(field.name) : nullptr;
            columns.push_back(Column{index, field.type, known ? known->size : 0, field.name});
        }
        if (std::none_of(columns.begin(), columns.end(),
                         [](const Column& c) { return c.field >= 0; })) {
            return failWith(QStringLiteral("Řádek %1: záhlaví neuvádí žádné pole tabulky %2")
                                .arg(line)
                                .arg(name));
        }
        // All appends belong to this one update, and each failure below calls RollbackUpdate
        // before failWith.
        if (table->BeginUpdate() != host::result::Ok) {
            return failWith(table->LastError());
        }
        while (reader.next(&cells, &line, &message)) {
            // A blank line reads as one empty cell. It is skipped only when the header has several
            // columns; with a single column it is a valid record holding an empty value.
            if (cells.size() == 1 && cells.front().isEmpty() && columns.size() > 1) {
                continue; // an empty line
            }
            // Every record must have exactly as many cells as the header, unknown columns
            // included.
            if (cells.size() != qsizetype(columns.size())) {
                table->RollbackUpdate();
                return failWith(QStringLiteral("Řádek %1: %2 hodnot, záhlaví jich uvádí %3")
                                    .arg(line)
                                    .arg(cells.size())
                                    .arg(columns.size()));
            }
            table->Append();
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const Column& c = columns[i];
                if (c.field < 0) {
                    continue;
                }
                const QString& cell = cells[qsizetype(i)];
                const std::optional<Variant> value = parseValue(c.type, cell);
                if (!value) {
                    table->RollbackUpdate();
                    return failWith(QStringLiteral("Řádek %1, pole %2: „%3“ není %4")
                                        .arg(line)
                                        .arg(c.name, cell, typeText(c.type)));
                }
                // The program reads a longer text whole, so it is kept; the host's
                // own forms may cut it.
                if (c.type == FieldType::Text && c.size > 0 && cell.size() > c.size) {
                    result->warnings
                        << QStringLiteral("Řádek %1, pole %2: text je delší než %3 znaků, "
                                          "uložen celý")
                               .arg(line)
                               .arg(c.name)
                               .arg(c.size);
                }
                // Values are set by the field's name as the table spells it, taken from the
                // table's own field list when the header was matched.
                table->SetValue(c.name, *value);
            }
            // posted starts at Failed, so a Post that throws counts as a failure, and why then
            // holds the exception's text instead of LastError.
            int posted = host::result::Failed;
            QString why;
            try {
                posted = table->Post();
                why = table->LastError();
            } catch (const host::HostError& e) {
                why = QString::fromUtf8(e.what()); // the table cannot be read back
            }
            if (posted != host::result::Ok) {
                table->RollbackUpdate();
                return failWith(QStringLiteral("Řádek %1: %2").arg(line).arg(why));
            }
            ++result->rows;
        }
        // The loop also ends on an open quote; rows already posted are then rolled back rather
        // than committed.
        if (!message.isEmpty()) {
            table->RollbackUpdate();
            return failWith(message);
        }
        if (table->CommitUpdate() != host::result::Ok) {
            // The commit's error is read before RollbackUpdate runs, so the message given is the
            // commit's own.
            const QString why = table->LastError();
            table->RollbackUpdate();
            return failWith(why);
        }
    }
    return true;
}

} // namespace arvelo::hosttool
