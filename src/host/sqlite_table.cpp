/*
 * Implements the host table cursor over an SQLite file that holds exactly one table. Open adds the
 * .DAT suffix, reads the columns and their types (from the schema catalogue when one is known),
 * decides how each amount column is stored and collects the usable indexes. SetIndex either uses a
 * file index whose order matches the program's or builds a temporary key table in memory, filled
 * through the arvelo_day and arvelo_amount SQL functions. Navigation keeps one live statement in
 * m_stmt: First, Seek and resumed walks select rows ordered by the index keys plus rowid, and
 * Value converts each column to a Variant or throws HostError. Writes collect fields in m_edit
 * until Post runs a cached INSERT or UPDATE, refreshes the key tables and repositions on the
 * written record.
 */
#include "host/sqlite_table.h"

#include "host/host_collation.h"
#include "host/host_paths.h"
#include "host/host_schema.h"
#include "host/host_values.h"
#include "host/sql_text.h"

#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace arvelo::host {

namespace {

// A declared type the host itself names wins. Otherwise substrings decide, with INT checked first:
// "BIGINT" is Integer and "DOUBLE PRECISION" is Float. Anything else, including an empty
// declaration, reads as Text.
FieldType typeFromDeclared(const QString& declared) {
    FieldType t = FieldType::Text;
    if (parseFieldType(declared, &t)) {
        return t;
    }
    const QString d = declared.toUpper();
    if (d.contains(u"INT")) {
        return FieldType::Integer;
    }
    if (d.contains(u"REAL") || d.contains(u"FLOA") || d.contains(u"DOUB")) {
        return FieldType::Float;
    }
    return FieldType::Text;
}

// SQLite's column affinity from a declared type, by its own rules.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

// The checks run in SQLite's order, so a declaration containing both CHAR and INT is Integer, and
// an empty one is Blob before REAL is ever tested.
Affinity affinityOf(const QString& declared) {
    const QString d = declared.toUpper();
    if (d.contains(u"INT")) {
        return Affinity::Integer;
    }
    if (d.contains(u"CHAR") || d.contains(u"CLOB") || d.contains(u"TEXT")) {
        return Affinity::Text;
    }
    if (d.isEmpty() || d.contains(u"BLOB")) {
        return Affinity::Blob;
    }
    if (d.contains(u"REAL") || d.contains(u"FLOA") || d.contains(u"DOUB")) {
        return Affinity::Real;
    }
    return Affinity::Numeric;
}

// The byte length is passed along, so text is not cut at an embedded zero byte; SQL NULL gives an
// empty QString.
QString valueText(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// arvelo_day(x): a stored date as a day number, for key tables in the
// program's order.
void sqlDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL becomes day 0 and numbers pass through unchanged. Text, or any other value, goes
    // through parseDayText. A value that is not a date ends the SQL statement with an error naming
    // it, so a key table fill fails as a whole.
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_double(ctx, 0.0);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    default:
        if (const std::optional<double> day = parseDayText(valueText(argv[0]))) {
            sqlite3_result_double(ctx, *day);
            return;
        }
    }
    const QByteArray message = QStringLiteral("„%1“ není datum").arg(valueText(argv[0])).toUtf8();
    sqlite3_result_error(ctx, message.constData(), int(message.size()));
}

// Reads an amount written in whole units. NULL and blank text are zero. Integers inside the bound
// are scaled by Currency::fromUnits, floats go through amountFromUnits and other text through
// Currency::parse. The result is nothing past the bound or when parse throws CurrencyOverflow.
std::optional<Currency> unitsValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return Currency();
    case SQLITE_INTEGER: {
        const sqlite3_int64 units = sqlite3_value_int64(v);
        if (units > 922337203685477LL || units < -922337203685477LL) {
            return std::nullopt;
        }
        return Currency::fromUnits(units);
    }
    case SQLITE_FLOAT:
        return amountFromUnits(sqlite3_value_double(v));
    default: {
        const QString text = valueText(v);
        if (text.trimmed().isEmpty()) {
            return Currency();
        }
        try {
            return Currency::parse(text);
        } catch (const CurrencyOverflow&) {
            return std::nullopt;
        }
    }
    }
}

// arvelo_amount(x): an amount kept in units as ten-thousandths.
void sqlAmount(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The result is the amount's raw ten-thousandths, so a key table built from a units column
    // sorts like a native amount column. Values unitsValue refuses end the statement with an
    // error.
    if (const std::optional<Currency> c = unitsValue(argv[0])) {
        sqlite3_result_int64(ctx, c->raw());
        return;
    }
    const QByteArray message = QStringLiteral("„%1“ není částka").arg(valueText(argv[0])).toUtf8();
    sqlite3_result_error(ctx, message.constData(), int(message.size()));
}

// A value converted to what the column stores.
struct Stored {
    // toStored leaves Null only for a field type that matches none of its cases; bindStored still
    // handles it.
    enum Kind { Null, Text, Int, Real } kind = Null;
    QByteArray text;
    sqlite3_int64 i = 0;
    double d = 0;
};

// `units`: the column keeps amounts in whole units (written as exact text,
// which a numeric column turns into its number).
Stored toStored(FieldType type, const Variant& v, bool units = false) {
    // Each field type maps to one SQLite storage class: text as UTF-8, integers and booleans (1/0)
    // as int64, dates and floats as doubles. Amounts are raw ten-thousandths unless the column
    // keeps units. In that case their plain text is written, and the column's numeric affinity
    // turns it into a number.
    Stored s;
    switch (type) {
    case FieldType::Text:
        s.kind = Stored::Text;
        s.text = v.toString().toUtf8();
        break;
    case FieldType::Integer:
        s.kind = Stored::Int;
        s.i = v.toInt();
        break;
    case FieldType::Amount:
        if (units) {
            s.kind = Stored::Text;
            s.text = v.toCurrency().toPlainString().toUtf8();
        } else {
            s.kind = Stored::Int;
            s.i = v.toCurrency().raw();
        }
        break;
    case FieldType::Boolean:
        s.kind = Stored::Int;
        s.i = v.toBool() ? 1 : 0;
        break;
    case FieldType::Date:
    case FieldType::Float:
        s.kind = Stored::Real;
        s.d = v.toDouble();
        break;
    }
    return s;
}

// SQLITE_TRANSIENT makes SQLite copy the text, since the Stored that holds it is usually a
// temporary that is gone before the statement steps.
void bindStored(sqlite3_stmt* stmt, int param, const Stored& s) {
    switch (s.kind) {
    case Stored::Null:
        sqlite3_bind_null(stmt, param);
        break;
    case Stored::Text:
        sqlite3_bind_text(stmt, param, s.text.constData(), int(s.text.size()), SQLITE_TRANSIENT);
        break;
    case Stored::Int:
        sqlite3_bind_int64(stmt, param, s.i);
        break;
    case Stored::Real:
        sqlite3_bind_double(stmt, param, s.d);
        break;
    }
}

// Owns a duplicate of a column value, so a record's key outlives the reset of the statement it
// came from. It is move-only, so each duplicate is freed once; sqlite3_value_free ignores the null
// left in a moved-from copy.
struct ValueCopy {
    sqlite3_value* v = nullptr;
    explicit ValueCopy(sqlite3_value* from) : v(sqlite3_value_dup(from)) {}
    ~ValueCopy() { sqlite3_value_free(v); }
    ValueCopy(ValueCopy&& o) noexcept : v(o.v) { o.v = nullptr; }
    ValueCopy(const ValueCopy&) = delete;
};

} // namespace

// Stmt uses this to finalize its statement when a cache entry or a local Stmt is destroyed.
void SqliteTable::StmtDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

// The TBFTable factory gives this SQLite-backed cursor.
std::unique_ptr<TBFTable> TBFTable::create() {
    return std::make_unique<SqliteTable>();
}

SqliteTable::SqliteTable() = default;

// Close rolls back an unfinished update batch and releases the connection.
SqliteTable::~SqliteTable() {
    Close();
}

// Records the message and passes the code through, so an error path can return fail(...) directly.
int SqliteTable::fail(int code, const QString& message) {
    m_lastError = message;
    return code;
}

// The low byte is the primary code. It is needed because Open switches on extended result codes,
// so an extended busy or locked code still maps to Locked. Once m_db exists, the connection's
// message is preferred over the generic text for the code.
int SqliteTable::failSqlite(int rc, const QString& what) {
    const int primary = rc & 0xFF;
    const QString detail =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    m_lastError = what + QStringLiteral(": ") + detail;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return result::Locked;
    }
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        return result::NotATable;
    }
    return result::Failed;
}

// With rc SQLITE_OK the reason is taken from m_lastError as it stands. The full message replaces
// m_lastError before HostError is thrown.
void SqliteTable::throwRead(int rc) {
    const QString reason = rc == SQLITE_OK ? m_lastError
                           : m_db          ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                           : QString::fromUtf8(sqlite3_errstr(rc));
    m_lastError = QStringLiteral("Chyba při čtení souboru %1: %2").arg(m_file, reason);
    throw HostError(m_lastError.toStdString());
}

// Read paths return data, not codes, so a failed prepare throws here instead of handing back null.
sqlite3_stmt* SqliteTable::prepareRead(const QString& sql) {
    sqlite3_stmt* s = prepare(sql);
    if (!s) {
        throwRead(sqlite3_errcode(m_db));
    }
    return s;
}

// Open always closes the previous table first, so every failed Open leaves m_db null. m_path keeps
// the name as given, for messages.
int SqliteTable::Open(const QString& path) {
    Close();
    m_path = path;
    m_file = paths::resolve(path + QStringLiteral(".DAT"));
    const QFileInfo info(m_file);
    if (!info.exists()) {
        return fail(result::NotFound, QStringLiteral("Soubor %1 neexistuje").arg(m_file));
    }
    if (!info.isFile()) {
        return fail(result::NotATable, QStringLiteral("%1 není soubor").arg(m_file));
    }
    const QByteArray name = m_file.toUtf8();
    // A cursor is one connection used by one thread at a time: SQLite's own
    // locking of the connection is only overhead on every step.
    int rc = sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // A file that cannot be opened for writing is retried read-only. The handle from the failed
    // attempt is closed first, because sqlite3_open_v2 can return one even on error.
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        rc = sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    }
    if (rc != SQLITE_OK) {
        const int code = failSqlite(rc, QStringLiteral("Nelze otevřít %1").arg(m_file));
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return code;
    }
    // A statement waits up to two seconds for another process's lock before it reports
    // SQLITE_BUSY, which failSqlite turns into Locked.
    sqlite3_busy_timeout(m_db, 2000);
    sqlite3_extended_result_codes(m_db, 1);
    registerHostCollation(m_db);
    // Both functions are registered on this connection and marked deterministic; key table fills
    // and refreshes call them by name.
    sqlite3_create_function_v2(m_db, "arvelo_day", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &sqlDay, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "arvelo_amount", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, &sqlAmount, nullptr, nullptr, nullptr);
    // Key tables for indexes in another order live in memory, never in the file.
    sqlite3_exec(m_db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    // Reads are copied from the operating system's page cache into a bounded
    // cache of our own. A mapping of the file would save the copies (under a
    // second of system time for a 1 000 000-line journal walked by account),
    // but every page it touches counts to the process's memory, and a walk by
    // account touches the whole journal: 75 MB for a 500 000-line year.
    sqlite3_exec(m_db, "PRAGMA mmap_size=0; PRAGMA cache_size=-16384;", nullptr, nullptr, nullptr);

    // Each failure after the connection is open goes through Close, so no half-read field or index
    // list survives.
    auto closeWith = [this](int code) {
        Close();
        return code;
    };

    {
        // The file must contain exactly one user table. Its name, not the file's, is used in all
        // later SQL.
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(
            m_db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'",
            -1, &raw, nullptr);
        Stmt stmt(raw);
        if (rc != SQLITE_OK) {
            return closeWith(failSqlite(rc, QStringLiteral("%1 není tabulka").arg(m_file)));
        }
        QStringList tables;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
        }
        if (rc != SQLITE_DONE) {
            return closeWith(failSqlite(rc, QStringLiteral("%1 není tabulka").arg(m_file)));
        }
        if (tables.size() != 1) {
            return closeWith(fail(result::NotATable,
                                  QStringLiteral("%1 neobsahuje právě jednu tabulku").arg(m_file)));
        }
        m_table = tables.front();
    }

    // Runs one statement and hands each row to onRow. The Stmt finalizes it on every return, and
    // the result is SQLITE_OK only when stepping reached SQLITE_DONE.
    auto pragmaRows = [this](const QString& sql, auto&& onRow) -> int {
        sqlite3_stmt* raw = nullptr;
        const QByteArray s = sql.toUtf8();
        int r = sqlite3_prepare_v2(m_db, s.constData(), -1, &raw, nullptr);
        Stmt stmt(raw);
        if (r != SQLITE_OK) {
            return r;
        }
        while ((r = sqlite3_step(raw)) == SQLITE_ROW) {
            onRow(raw);
        }
        return r == SQLITE_DONE ? SQLITE_OK : r;
    };
    // A NULL column gives an empty QString.
    auto text = [](sqlite3_stmt* s, int col) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
        return p ? QString::fromUtf8(p) : QString();
    };

    // A table of the catalogue reads with the catalogue's types, whatever its
    // columns declare: the declared type only says how the values are kept.
    const TableDef* known = schema::find(QFileInfo(m_file).completeBaseName());
    // The catalogue is searched by the file's base name first, then by the table's own name.
    if (!known) {
        known = schema::find(m_table);
    }
    rc = pragmaRows(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdent(m_table)),
                    [&](sqlite3_stmt* s) {
                        // In table_info, column 1 is the name and column 2 the declared type. A
                        // catalogued field takes type and size from the catalogue; any other field
                        // gets a type guessed from its declaration and size 0. m_fieldByName is
                        // keyed in upper case, which FieldIndex relies on.
                        FieldDef f;
                        f.name = text(s, 1);
                        const QString declared = text(s, 2);
                        const FieldDef* catalogued = known ? known->field(f.name) : nullptr;
                        f.type = catalogued ? catalogued->type : typeFromDeclared(declared);
                        f.size = catalogued ? catalogued->size : 0;
                        m_fieldByName.insert(f.name.toUpper(), int(m_fields.size()));
                        m_fields.push_back(f);
                        m_declared.push_back(declared);
                    });
    if (rc != SQLITE_OK || m_fields.empty()) {
        return closeWith(rc != SQLITE_OK
                             ? failSqlite(rc, m_file)
                             : fail(result::NotATable, QStringLiteral("%1 nemá pole").arg(m_file)));
    }
    // m_storage and m_converted run parallel to m_fields, one entry per column.
    m_storage.assign(m_fields.size(), Storage::Native);
    m_converted.assign(m_fields.size(), false);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const FieldDef& f = m_fields[i];
        FieldType declaredType = FieldType::Text;
        const bool ownType = parseFieldType(m_declared[i], &declaredType);
        // Only amount fields need a decision. A column declared with the host's own amount type
        // stays Native (raw ten-thousandths). For example, an amount declared REAL becomes Units,
        // while one declared INTEGER becomes Ambiguous.
        if (f.type != FieldType::Amount || (ownType && declaredType == FieldType::Amount)) {
            continue;
        }
        // An integer column could hold units or ten-thousandths alike: no guessing.
        // Refused when read, so that the message reaches the user with the column.
        if (affinityOf(m_declared[i]) == Affinity::Integer) {
            m_storage[i] = Storage::Ambiguous;
            continue;
        }
        // Any other declaration, including none, means whole units: they are converted exactly on
        // read and written back as text, and a note tells the user.
        m_storage[i] = Storage::Units;
        m_notes << QStringLiteral("sloupec %1 (%2): částky v korunách, převádějí se přesně")
                       .arg(f.name,
                            m_declared[i].isEmpty() ? QStringLiteral("bez typu") : m_declared[i]);
    }
    // In index_list, column 1 is the index name and column 4 its partial flag; partial indexes are
    // remembered so indexFits can refuse them.
    QStringList indexNames;
    QStringList partial;
    rc = pragmaRows(QStringLiteral("PRAGMA index_list(%1)").arg(quoteIdent(m_table)),
                    [&](sqlite3_stmt* s) {
                        indexNames << text(s, 1);
                        if (sqlite3_column_int(s, 4) != 0) {
                            partial << text(s, 1);
                        }
                    });
    if (rc != SQLITE_OK) {
        return closeWith(failSqlite(rc, m_file));
    }
    // Sorting names without case gives the same index list whatever order SQLite reports them in.
    indexNames.sort(Qt::CaseInsensitive);
    for (const QString& idx : indexNames) {
        IndexDef def;
        def.name = idx;
        std::vector<std::pair<int, QString>> cols;
        // index_info gives each key's position (column 0) and column name (column 2); sorting the
        // pairs by position puts the keys in index order.
        rc = pragmaRows(
            QStringLiteral("PRAGMA index_info(%1)").arg(quoteIdent(idx)),
            [&](sqlite3_stmt* s) { cols.emplace_back(sqlite3_column_int(s, 0), text(s, 2)); });
        if (rc != SQLITE_OK) {
            return closeWith(failSqlite(rc, m_file));
        }
        std::sort(cols.begin(), cols.end());
        bool usable = !cols.empty();
        for (const auto& c : cols) {
            usable = usable && !c.second.isEmpty(); // expression indexes are not host indexes
            def.fields << c.second;
        }
        // Automatic indexes behind UNIQUE and PRIMARY KEY constraints are left out, as are indexes
        // with an expression key. m_partial is pushed alongside m_indexes to stay parallel.
        if (usable && !idx.startsWith(QStringLiteral("sqlite_autoindex"))) {
            m_indexes.push_back(def);
            m_partial.push_back(partial.contains(idx));
        }
    }
    // Clears any error left by the probes, so a successful Open reports none.
    m_lastError.clear();
    return result::Ok;
}

// m_stmt and m_writeStmts only borrow statements owned by m_cache, so they are cleared before it.
// An open batch is rolled back before the connection goes.
void SqliteTable::Close() {
    m_stmt = nullptr;
    m_writeStmts.clear();
    m_cache.clear();
    if (m_db) {
        if (m_inUpdate) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_inUpdate = false;
    m_storage.clear();
    m_declared.clear();
    m_keyTables.clear();
    m_keyTable.clear();
    m_partial.clear();
    m_notes.clear();
    m_converted.clear();
    m_fields.clear();
    m_fieldByName.clear();
    m_indexes.clear();
    m_indexColumns.clear();
    m_currentIndex = -1;
    m_hasRow = false;
    m_streaming = false;
    m_appending = false;
    m_edit.clear();
    m_table.clear();
}

// Statements are cached by SQL text for the life of the connection. A cached one is reset and its
// bindings cleared, so the caller gets it ready to bind. Callers using the same SQL share one
// statement and must be done with it before preparing that text again. On failure the error is
// recorded and null is returned.
sqlite3_stmt* SqliteTable::prepare(const QString& sql) {
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) {
        sqlite3_reset(it->second.get());
        sqlite3_clear_bindings(it->second.get());
        return it->second.get();
    }
    sqlite3_stmt* raw = nullptr;
    const QByteArray s = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, s.constData(), int(s.size()), &raw, nullptr);
    if (rc != SQLITE_OK) {
        failSqlite(rc, QStringLiteral("Chyba dotazu nad %1").arg(m_file));
        sqlite3_finalize(raw);
        return nullptr;
    }
    m_cache.emplace(sql, Stmt(raw));
    return raw;
}

// Through a key table the record comes with its key columns after its fields,
// the key table driving the walk.
QString SqliteTable::selectList() const {
    // Column 0 is the rowid, the fields follow from column 1, and through a key table the key
    // columns c0, c1, … come after the fields, which keyColumn relies on.
    if (m_keyTable.isEmpty()) {
        return QStringLiteral("SELECT rowid, * FROM %1").arg(quoteIdent(m_table));
    }
    return QStringLiteral("SELECT t.rowid, t.*, k.* FROM temp.%1 AS k CROSS JOIN main.%2 AS t ON "
                          "t.rowid = k.rowid")
        .arg(quoteIdent(m_keyTable), quoteIdent(m_table));
}

// The i-th key of the current index as the queries compare it; the record
// number after the last field. Text compares in the program's collation and
// everything else as itself, so that only an index of that order can serve.
QString SqliteTable::keyExpr(std::size_t i) const {
    // Through a key table the keys are its columns c0, c1, … and then k.rowid, which already hold
    // the converted values. Otherwise an index on a text field and a date field gives the text
    // field in the host collation, the date field in BINARY, then rowid.
    if (!m_keyTable.isEmpty()) {
        return i < m_indexColumns.size() ? QStringLiteral("k.c%1").arg(i)
                                         : QStringLiteral("k.rowid");
    }
    if (i >= m_indexColumns.size()) {
        return QStringLiteral("rowid");
    }
    const FieldDef& f = m_fields[std::size_t(m_indexColumns[i])];
    return quoteIdent(f.name) +
           (f.type == FieldType::Text
                ? QStringLiteral(" COLLATE %1").arg(QLatin1String(HostCollationName))
                : QStringLiteral(" COLLATE BINARY"));
}

// The statement column that holds the i-th key of the current record.
int SqliteTable::keyColumn(std::size_t i) const {
    // A position past the keys means the rowid, column 0. Without a key table, field n sits at
    // column n+1. With one, key i comes after the rowid and all field columns: with 5 fields, key
    // 0 is column 6.
    if (i >= m_indexColumns.size()) {
        return 0;
    }
    return m_keyTable.isEmpty() ? m_indexColumns[i] + 1 : int(m_fields.size() + 1 + i);
}

// The walk in index order from a record's key (index fields, then rowid).
QString SqliteTable::resumeSql(const QString& comparison) const {
    // The whole key, rowid included, is compared as one row value, so records with equal index
    // keys are still told apart and none is skipped or repeated. With no index columns the only
    // key is the rowid and no parentheses are needed.
    QStringList cols;
    for (std::size_t i = 0; i <= m_indexColumns.size(); ++i) {
        cols << keyExpr(i);
    }
    if (cols.size() == 1) {
        return selectList() + QStringLiteral(" WHERE %1 %2 ?").arg(cols.front(), comparison) +
               orderBy();
    }
    const QStringList params(cols.size(), QStringLiteral("?"));
    return selectList() +
           QStringLiteral(" WHERE (%1) %2 (%3)")
               .arg(cols.join(u','), comparison, params.join(u',')) +
           orderBy();
}

// Orders by exactly the expressions the WHERE clauses compare, so each comparison's collation
// matches the walk's order and one index can serve both.
QString SqliteTable::orderBy() const {
    QStringList cols;
    for (std::size_t i = 0; i <= m_indexColumns.size(); ++i) {
        cols << keyExpr(i);
    }
    return QStringLiteral(" ORDER BY ") + cols.join(u',');
}

// Whether the file's own index walks and seeks in the program's order: every
// text key in the host collation, every other key numeric and ascending, the
// whole table covered. `why` says what does not fit.
bool SqliteTable::indexFits(std::size_t index, QString* why) {
    const IndexDef& def = m_indexes[index];
    if (m_partial[index]) {
        *why = QStringLiteral("index %1 nepokrývá všechny záznamy").arg(def.name);
        return false;
    }
    struct KeyInfo {
        bool desc;
        QString collation;
    };
    // Each key's descending flag and collation is read from index_xinfo, then checked against the
    // field's type in the program.
    std::vector<KeyInfo> keys;
    {
        sqlite3_stmt* raw = nullptr;
        const QByteArray sql =
            QStringLiteral("PRAGMA index_xinfo(%1)").arg(quoteIdent(def.name)).toUtf8();
        int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &raw, nullptr);
        Stmt stmt(raw);
        // In index_xinfo, column 1 is the table column (negative for the rowid or an expression),
        // 3 the descending flag, 4 the collation and 5 whether the entry is a key.
        while (rc == SQLITE_OK && sqlite3_step(raw) == SQLITE_ROW) {
            if (sqlite3_column_int(raw, 5) == 0 || sqlite3_column_int(raw, 1) < 0) {
                continue; // the record number and columns that are not keys
            }
            const auto* coll = reinterpret_cast<const char*>(sqlite3_column_text(raw, 4));
            keys.push_back(KeyInfo{sqlite3_column_int(raw, 3) != 0,
                                   QString::fromUtf8(coll ? coll : "BINARY")});
        }
        // A failed prepare or a key count that differs from the index's fields refuses the index;
        // SetIndex then builds a key table instead.
        if (rc != SQLITE_OK || keys.size() != m_indexColumns.size()) {
            *why = QStringLiteral("index %1 nelze přečíst").arg(def.name);
            return false;
        }
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int field = m_indexColumns[i];
        const FieldDef& f = m_fields[std::size_t(field)];
        const QString& declared = m_declared[std::size_t(field)];
        if (keys[i].desc) {
            *why = QStringLiteral("index %1 řadí sloupec %2 sestupně").arg(def.name, f.name);
            return false;
        }
        // Text keys need the host collation; the name compares without case, as SQLite treats
        // collation names.
        if (f.type == FieldType::Text) {
            if (keys[i].collation.compare(QLatin1String(HostCollationName), Qt::CaseInsensitive) !=
                0) {
                *why =
                    QStringLiteral("index %1 řadí sloupec %2 podle %3, ne bez ohledu na velikost "
                                   "písmen (%4)")
                        .arg(def.name, f.name, keys[i].collation, QLatin1String(HostCollationName));
                return false;
            }
            continue;
        }
        // Non-text keys must be kept natively in a column whose affinity stores numbers as
        // numbers. A Units amount holds units while bindKey binds ten-thousandths. A Text or Blob
        // affinity column can hold text, which sorts after every number.
        if (m_storage[std::size_t(field)] != Storage::Native ||
            affinityOf(declared) == Affinity::Text || affinityOf(declared) == Affinity::Blob) {
            *why = QStringLiteral("index %1: sloupec %2 (%3) neukládá hodnoty jako čísla")
                       .arg(def.name, f.name,
                            declared.isEmpty() ? QStringLiteral("bez typu") : declared);
            return false;
        }
        if (keys[i].collation.compare(QStringLiteral("BINARY"), Qt::CaseInsensitive) != 0) {
            *why = QStringLiteral("index %1 řadí sloupec %2 podle %3")
                       .arg(def.name, f.name, keys[i].collation);
            return false;
        }
    }
    // Text among numbers sorts after them all: the index's last key tells, in O(log n).
    {
        const QString sql = QStringLiteral("SELECT typeof(%1) FROM %2 ORDER BY %1 COLLATE BINARY "
                                           "DESC LIMIT 1")
                                .arg(quoteIdent(m_fields[std::size_t(m_indexColumns[0])].name),
                                     quoteIdent(m_table));
        // Only a non-text first key is probed. In BINARY order text comes after all numbers, so
        // the last row is text when the column holds text and no blob.
        if (m_fields[std::size_t(m_indexColumns[0])].type != FieldType::Text) {
            sqlite3_stmt* s = prepareRead(sql);
            const int rc = sqlite3_step(s);
            // typeof returns the type name as text; comparing it with "text" tells a text value
            // from the numbers.
            const bool text =
                rc == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_TEXT &&
                std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "text") == 0;
            // The cached statement is reset at once, so it does not stay open between calls.
            sqlite3_reset(s);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
                throwRead(rc);
            }
            if (text) {
                *why = QStringLiteral("index %1: sloupec %2 obsahuje text místo čísel")
                           .arg(def.name, m_fields[std::size_t(m_indexColumns[0])].name);
                return false;
            }
        }
    }
    return true;
}

// The key values of every record, converted to the program's form, for a key
// table of index `index` named `name`.
QString SqliteTable::keyTableFill(std::size_t index, const QString& name) const {
    // Builds INSERT … SELECT over the whole table; refreshKeyTables appends WHERE rowid=? to limit
    // it to one record. Dates pass through arvelo_day and units amounts through arvelo_amount, so
    // the key table holds day numbers and ten-thousandths, matching what bindKey binds. Other
    // fields are copied as stored. For example, an index on a date and a units amount fills c0
    // with arvelo_day of the date and c1 with arvelo_amount of the amount.
    QStringList targets;
    QStringList values;
    const IndexDef& def = m_indexes[index];
    for (int i = 0; i < def.fields.size(); ++i) {
        const int field = m_fieldByName.value(def.fields[i].toUpper(), -1);
        const FieldDef& f = m_fields[std::size_t(field)];
        const QString column = quoteIdent(f.name);
        targets << QStringLiteral("c%1").arg(i);
        if (f.type == FieldType::Date) {
            values << QStringLiteral("arvelo_day(%1)").arg(column);
        } else if (f.type == FieldType::Amount && m_storage[std::size_t(field)] == Storage::Units) {
            values << QStringLiteral("arvelo_amount(%1)").arg(column);
        } else {
            values << column;
        }
    }
    return QStringLiteral("INSERT INTO temp.%1(rowid,%2) SELECT rowid,%3 FROM main.%4")
        .arg(quoteIdent(name), targets.join(u','), values.join(u','), quoteIdent(m_table));
}

// A key table is built once per index and kept in m_keyTables until Close; later calls only return
// its name. The name comes from the index position, so the third index gets arvelo_key_2. Column
// types compare as the program does: text in the host collation, dates and floats as REAL,
// everything else as INTEGER.
int SqliteTable::buildKeyTable(std::size_t index, QString* name) {
    if (auto it = m_keyTables.find(index); it != m_keyTables.end()) {
        *name = it->second;
        return result::Ok;
    }
    const IndexDef& def = m_indexes[index];
    const QString table = QStringLiteral("arvelo_key_%1").arg(index);
    QStringList columns;
    QStringList keys;
    for (int i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = m_fields[std::size_t(m_fieldByName.value(def.fields[i].toUpper()))];
        QString type;
        switch (f.type) {
        case FieldType::Text:
            type = QStringLiteral("TEXT COLLATE %1").arg(QLatin1String(HostCollationName));
            break;
        case FieldType::Date:
        case FieldType::Float:
            type = QStringLiteral("REAL");
            break;
        default:
            type = QStringLiteral("INTEGER");
            break;
        }
        columns << QStringLiteral("c%1 %2").arg(i).arg(type);
        keys << QStringLiteral("c%1").arg(i);
    }
    // The steps run in order. A leftover table of the same name is dropped, the table is created
    // and filled, then indexed on all key columns. Because the index also carries the rowid, walks
    // follow key and then record number.
    const QStringList statements = {
        QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(quoteIdent(table)),
        QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(quoteIdent(table), columns.join(u',')),
        keyTableFill(index, table),
        QStringLiteral("CREATE INDEX temp.%1 ON %2 (%3)")
            .arg(quoteIdent(table + QStringLiteral("_k")), quoteIdent(table), keys.join(u',')),
    };
    for (const QString& sql : statements) {
        const QByteArray bytes = sql.toUtf8();
        char* message = nullptr;
        const int rc = sqlite3_exec(m_db, bytes.constData(), nullptr, nullptr, &message);
        // On failure the half-built table is dropped, so a later try starts clean. SQLite's
        // message goes into the error and is freed afterwards.
        if (rc != SQLITE_OK) {
            const QString why = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
            sqlite3_free(message);
            sqlite3_exec(m_db,
                         QStringLiteral("DROP TABLE IF EXISTS temp.%1")
                             .arg(quoteIdent(table))
                             .toUtf8()
                             .constData(),
                         nullptr, nullptr, nullptr);
            return fail(result::Failed, QStringLiteral("Index %1 souboru %2 nelze sestavit: %3")
                                            .arg(def.name, m_file, why));
        }
    }
    m_keyTables.emplace(index, table);
    *name = table;
    return result::Ok;
}

// Keeps the key tables in step with a record written or removed.
void SqliteTable::refreshKeyTables(long long rowid, bool removed) {
    // For each key table, the record's row is deleted and, unless the record was removed, filled
    // again from the main table by rowid. Both statements are cached by their SQL, and any step
    // error throws through throwRead.
    for (const auto& [index, table] : m_keyTables) {
        sqlite3_stmt* del =
            prepare(QStringLiteral("DELETE FROM temp.%1 WHERE rowid=?").arg(quoteIdent(table)));
        if (!del) {
            throwRead(sqlite3_errcode(m_db));
        }
        sqlite3_bind_int64(del, 1, rowid);
        int rc = sqlite3_step(del);
        sqlite3_reset(del);
        if (rc == SQLITE_DONE && !removed) {
            sqlite3_stmt* ins =
                prepare(keyTableFill(index, table) + QStringLiteral(" WHERE rowid=?"));
            if (!ins) {
                throwRead(sqlite3_errcode(m_db));
            }
            sqlite3_bind_int64(ins, 1, rowid);
            rc = sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        if (rc != SQLITE_DONE) {
            throwRead(rc);
        }
    }
}

// Resetting instead of finalizing keeps the statement in the cache; m_stmt only borrows it.
void SqliteTable::resetPosition() {
    if (m_stmt) {
        sqlite3_reset(m_stmt);
    }
    m_stmt = nullptr;
    m_hasRow = false;
    m_streaming = false;
}

// Index names match without case. The current record number is taken before the reset, so the
// cursor can return to the same record in the new order.
int SqliteTable::SetIndex(const QString& indexName) {
    if (!m_db) {
        return fail(result::NotOpen, QStringLiteral("Tabulka není otevřena"));
    }
    for (std::size_t i = 0; i < m_indexes.size(); ++i) {
        if (m_indexes[i].name.compare(indexName, Qt::CaseInsensitive) != 0) {
            continue;
        }
        std::vector<int> columns;
        for (const QString& f : m_indexes[i].fields) {
            const int c = FieldIndex(f);
            if (c < 0) {
                return fail(result::NoIndex,
                            QStringLiteral("Index %1 v %2 je poškozen").arg(indexName, m_file));
            }
            columns.push_back(c);
        }
        const long long current = m_hasRow ? RecNo() : 0;
        resetPosition();
        m_currentIndex = -1;
        m_keyTable.clear();
        m_indexColumns = std::move(columns);
        QString why;
        // An index that does not fit the program's order is replaced by a key table. The reason is
        // noted once per distinct text, for ReadingNotes.
        if (!indexFits(i, &why)) {
            QString table;
            if (const int rc = buildKeyTable(i, &table); rc != result::Ok) {
                // On failure no index stays current: m_currentIndex is already -1 and the columns
                // are cleared here.
                m_indexColumns.clear();
                return rc;
            }
            m_keyTable = table;
            const QString note = QStringLiteral("%1; čte se přes dočasný index v paměti").arg(why);
            if (!m_notes.contains(note)) {
                m_notes << note;
            }
        }
        m_currentIndex = int(i);
        // After repositioning the cursor is not streaming, so the next Next resumes from this
        // record's key in the new order.
        if (current > 0) {
            positionOnRowid(current);
        }
        return result::Ok;
    }
    return fail(result::NoIndex, QStringLiteral("Tabulka %1 nemá index %2").arg(m_file, indexName));
}

QString SqliteTable::IndexName() const {
    return m_currentIndex >= 0 ? m_indexes[std::size_t(m_currentIndex)].name : QString();
}

// Counts the table directly, whatever the current index; a read error throws.
long long SqliteTable::RecordCount() {
    if (!m_db) {
        return 0;
    }
    sqlite3_stmt* s =
        prepareRead(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(m_table)));
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        sqlite3_reset(s);
        throwRead(rc);
    }
    const long long n = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    return n;
}

// On a row the cursor stays on it. At the end or on an error the statement is reset and released,
// and the position is cleared. Errors throw; the end returns NoMore.
int SqliteTable::stepCurrent() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
        return result::Ok;
    }
    m_hasRow = false;
    m_streaming = false;
    sqlite3_reset(m_stmt);
    m_stmt = nullptr;
    if (rc != SQLITE_DONE) {
        throwRead(rc);
    }
    return result::NoMore;
}

// Pending edits are dropped first. The walk is the full ordered select, marked as streaming so
// that later Next calls only step it.
int SqliteTable::First() {
    if (!m_db) {
        return fail(result::NotOpen, QStringLiteral("Tabulka není otevřena"));
    }
    Cancel();
    resetPosition();
    m_stmt = prepareRead(selectList() + orderBy());
    m_streaming = true;
    return stepCurrent();
}

// Through a key table the row is found by k.rowid, so its key columns come with the record.
int SqliteTable::positionOnRowid(long long rowid) {
    resetPosition();
    m_stmt =
        prepareRead(selectList() + (m_keyTable.isEmpty() ? QStringLiteral(" WHERE rowid=?")
                                                         : QStringLiteral(" WHERE k.rowid=?")));
    sqlite3_bind_int64(m_stmt, 1, rowid);
    const int rc = stepCurrent();
    m_streaming = false; // the next record must be found by key
    return rc;
}

// Continues the walk after the current record (or at it, when inclusive) in
// the order of the current index.
int SqliteTable::resumeAfterCurrent(bool inclusive) {
    // The key values are copied before the statement is reset, since column values belong to it.
    // For example, on an index over ACCOUNT at record 17 with ACCOUNT "311", the new query asks
    // for (ACCOUNT, rowid) > ("311", 17) in index order.
    if (!m_stmt || !m_hasRow) {
        return result::NoMore;
    }
    std::vector<ValueCopy> key;
    for (std::size_t i = 0; i <= m_indexColumns.size(); ++i) {
        key.emplace_back(sqlite3_column_value(m_stmt, keyColumn(i)));
    }
    const QString sql = resumeSql(inclusive ? QStringLiteral(">=") : QStringLiteral(">"));
    resetPosition();
    m_stmt = prepareRead(sql);
    for (std::size_t i = 0; i < key.size(); ++i) {
        sqlite3_bind_value(m_stmt, int(i) + 1, key[i].v);
    }
    m_streaming = true;
    return stepCurrent();
}

// When not streaming, the cursor was placed by rowid (after SetIndex, Post or a failed write), so
// the next record is sought by key. Otherwise the open walk just steps.
int SqliteTable::Next() {
    if (!m_db) {
        return fail(result::NotOpen, QStringLiteral("Tabulka není otevřena"));
    }
    if (!m_hasRow) {
        return result::NoMore;
    }
    Cancel();
    if (!m_streaming) {
        return resumeAfterCurrent();
    }
    return stepCurrent();
}

// Column 0 of every select is the rowid.
long long SqliteTable::RecNo() const {
    return (m_hasRow && m_stmt) ? sqlite3_column_int64(m_stmt, 0) : 0;
}

// The value is bound in the form toStored gives for the field's type, without the units flag, so
// amounts are bound as ten-thousandths.
void SqliteTable::bindKey(sqlite3_stmt* stmt, int param, int column, const Variant& value) {
    bindStored(stmt, param, toStored(m_fields[std::size_t(column)].type, value));
}

// Whether the current record's i-th key equals a sought value.
bool SqliteTable::keyEquals(std::size_t i, const Variant& value) const {
    // Compares in the same terms the index orders by. Text goes through compareHostText, numbers
    // by exact int64 or double equality. It reads the current row, so it needs one from
    // stepCurrent.
    const FieldDef& f = m_fields[std::size_t(m_indexColumns[i])];
    const Stored want = toStored(f.type, value);
    const int col = keyColumn(i);
    switch (want.kind) {
    case Stored::Text: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        const int n = sqlite3_column_bytes(m_stmt, col);
        return compareHostText(p ? p : "", n, want.text.constData(), int(want.text.size())) == 0;
    }
    case Stored::Int:
        return sqlite3_column_int64(m_stmt, col) == want.i;
    case Stored::Real:
        return sqlite3_column_double(m_stmt, col) == want.d;
    case Stored::Null:
        return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
    }
    return false;
}

// Finds the first record whose leading keys are at least the given ones, then checks equality;
// fewer keys than index fields make a prefix search. Found leaves the cursor on the match and
// streaming, so Next continues in order; a miss returns Ok with no current record. For example,
// "311" on an index (ACCOUNT, DAY) is Found only when the first row at or after it has ACCOUNT
// equal to "311" in the host collation.
int SqliteTable::SeekKeys(const std::vector<Variant>& keys) {
    if (!m_db) {
        return fail(result::NotOpen, QStringLiteral("Tabulka není otevřena"));
    }
    Cancel();
    resetPosition();
    // A key list that does not fit the index records an error but still answers as not found.
    if (m_indexColumns.empty() || keys.empty() || keys.size() > m_indexColumns.size()) {
        fail(result::Invalid, QStringLiteral("Hledání v %1 neodpovídá indexu").arg(m_file));
        return result::Ok; // not found
    }
    QStringList cols;
    QStringList params;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        cols << keyExpr(i);
        params << QStringLiteral("?");
    }
    const QString where =
        keys.size() == 1
            ? QStringLiteral(" WHERE %1 >= ?").arg(cols.front())
            : QStringLiteral(" WHERE (%1) >= (%2)").arg(cols.join(u','), params.join(u','));
    m_stmt = prepareRead(selectList() + where + orderBy());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        bindKey(m_stmt, int(i) + 1, m_indexColumns[i], keys[i]);
    }
    m_streaming = true;
    if (stepCurrent() != result::Ok) {
        return result::Ok;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keyEquals(i, keys[i])) {
            resetPosition();
            return result::Ok;
        }
    }
    return result::Found;
}

int SqliteTable::Seek(const Variant& key) {
    return SeekKeys({key});
}

int SqliteTable::Seek2(const Variant& key1, const Variant& key2) {
    return SeekKeys({key1, key2});
}

int SqliteTable::FieldIndex(const QString& fieldName) const {
    return m_fieldByName.value(fieldName.toUpper(), -1);
}

// Field errors throw HostError. A closed table is named by m_path, the name given to Open.
void SqliteTable::requireField(int index, const QString& name) const {
    if (!m_db) {
        throw HostError(QStringLiteral("Tabulka %1 není otevřena").arg(m_path).toStdString());
    }
    if (index < 0 || index >= int(m_fields.size())) {
        throw HostError(QStringLiteral("Tabulka %1 nemá pole %2").arg(m_file, name).toStdString());
    }
}

host::Variant SqliteTable::Value(const QString& fieldName) const {
    const int index = FieldIndex(fieldName);
    requireField(index, fieldName);
    return Value(index);
}

host::Variant SqliteTable::Value(int fieldIndex) const {
    // The name is only spelled out for the error: this runs for every field of every record.
    if (!m_db || fieldIndex < 0 || fieldIndex >= int(m_fields.size())) {
        requireField(fieldIndex, QString::number(fieldIndex));
    }
    // Precedence: a pending edit first, then the empty fields of a record being appended, then the
    // current row.
    if (auto it = m_edit.find(fieldIndex); it != m_edit.end()) {
        return it->second;
    }
    if (m_appending) {
        return Variant();
    }
    if (!m_hasRow || !m_stmt) {
        throw HostError(
            QStringLiteral("Tabulka %1 nemá aktuální záznam").arg(m_file).toStdString());
    }
    // Field n is statement column n+1, after the rowid.
    const int col = fieldIndex + 1;
    const int stored = sqlite3_column_type(m_stmt, col);
    if (stored == SQLITE_NULL) {
        return Variant();
    }
    // The program's own layout is read in line; other forms go through the converters.
    switch (m_fields[std::size_t(fieldIndex)].type) {
    case FieldType::Text: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return Variant(QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)));
    }
    case FieldType::Integer:
        if (stored == SQLITE_INTEGER) {
            return Variant(std::int64_t(sqlite3_column_int64(m_stmt, col)));
        }
        return readInteger(fieldIndex, col);
    case FieldType::Amount:
        // Raw ten-thousandths are read in line only from a Native column. Units and Ambiguous
        // columns go through readAmount, which converts or refuses them.
        if (stored == SQLITE_INTEGER && m_storage[std::size_t(fieldIndex)] == Storage::Native) {
            return Variant(Currency::fromRaw(sqlite3_column_int64(m_stmt, col)));
        }
        return readAmount(fieldIndex, col);
    case FieldType::Date:
        // Numeric dates are already day numbers and only need the range check.
        if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) {
            const double day = sqlite3_column_double(m_stmt, col);
            if (!dayInRange(day)) {
                throwOutOfRange(fieldIndex);
            }
            return Variant::date(day);
        }
        return readDate(fieldIndex, col);
    case FieldType::Boolean:
        // Text goes through parseFlagText and marks the column converted. Numbers go through
        // readInteger and count as true when not zero.
        if (stored == SQLITE_TEXT) {
            const std::optional<bool> flag = parseFlagText(columnText(col));
            if (!flag) {
                throwBadValue(fieldIndex, col, QStringLiteral("logická hodnota"));
            }
            m_converted[std::size_t(fieldIndex)] = true;
            return Variant(*flag);
        }
        return Variant(readInteger(fieldIndex, col).toInt() != 0);
    case FieldType::Float:
        // Text accepts a decimal comma, so "12,5" reads as 12.5; blank text is 0.
        if (sqlite3_column_type(m_stmt, col) == SQLITE_TEXT) {
            QString text = columnText(col).trimmed();
            bool ok = text.isEmpty();
            const double d = ok ? 0.0 : text.replace(u',', u'.').toDouble(&ok);
            if (!ok) {
                throwBadValue(fieldIndex, col, QStringLiteral("číslo"));
            }
            m_converted[std::size_t(fieldIndex)] = true;
            return Variant(d);
        }
        return Variant(sqlite3_column_double(m_stmt, col));
    }
    return Variant();
}

// Floats must be whole and inside the bound, so 3.0 reads as 3 and 3.5 throws. Text is trimmed,
// blank text is 0, and any text marks the column converted.
Variant SqliteTable::readInteger(int fieldIndex, int col) const {
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER:
        return Variant(std::int64_t(sqlite3_column_int64(m_stmt, col)));
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(m_stmt, col);
        if (d != std::trunc(d) || std::fabs(d) >= 9.2e18) {
            throwBadValue(fieldIndex, col, QStringLiteral("celé číslo"));
        }
        return Variant(std::int64_t(d));
    }
    default: {
        const QString text = columnText(col).trimmed();
        bool ok = text.isEmpty();
        const qlonglong v = ok ? 0 : text.toLongLong(&ok);
        if (!ok) {
            throwBadValue(fieldIndex, col, QStringLiteral("celé číslo"));
        }
        m_converted[std::size_t(fieldIndex)] = true;
        return Variant(std::int64_t(v));
    }
    }
}

Variant SqliteTable::readAmount(int fieldIndex, int col) const {
    const int type = sqlite3_column_type(m_stmt, col);
    // An Ambiguous column throws for every non-null value, naming the field, the file and the
    // declared type.
    if (m_storage[std::size_t(fieldIndex)] == Storage::Ambiguous) {
        throw HostError(QStringLiteral("Pole %1 v souboru %2 je typu %3: z celých čísel nelze "
                                       "poznat, zda jde o koruny, nebo desetitisíciny. Částky "
                                       "ukládejte jako AMOUNT (desetitisíciny), nebo jako REAL či "
                                       "TEXT (koruny).")
                            .arg(m_fields[std::size_t(fieldIndex)].name, m_file,
                                 m_declared[std::size_t(fieldIndex)])
                            .toStdString());
    }
    if (m_storage[std::size_t(fieldIndex)] == Storage::Native) {
        if (type == SQLITE_INTEGER) {
            return Variant(Currency::fromRaw(sqlite3_column_int64(m_stmt, col)));
        }
        // The program's column holds whole ten-thousandths; a fraction or a text
        // here was written in another unit, and which one cannot be told.
        if (type == SQLITE_FLOAT) {
            const double d = sqlite3_column_double(m_stmt, col);
            // A float that is not finite or too large is reported as out of range. Any other
            // float, and any text, is a bad amount.
            if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) {
                throwOutOfRange(fieldIndex);
            }
        }
        throwBadValue(fieldIndex, col,
                      QStringLiteral("částka v desetitisícinách (celé číslo), jak ji sloupec typu "
                                     "AMOUNT ukládá"));
    }
    // Units columns convert through unitsValue. Text it cannot read is a bad value; numbers it
    // refuses are out of range.
    sqlite3_value* v = sqlite3_column_value(m_stmt, col);
    std::optional<Currency> c;
    try {
        c = unitsValue(v);
    } catch (const CurrencyOverflow&) {
    }
    if (!c) {
        if (type == SQLITE_TEXT) {
            throwBadValue(fieldIndex, col, QStringLiteral("částka"));
        }
        throwOutOfRange(fieldIndex);
    }
    m_converted[std::size_t(fieldIndex)] = true;
    return Variant(*c);
}

// Text is read by parseDayText, which also checks the range; numbers are checked by dayInRange
// here. Either way the result is a day number.
Variant SqliteTable::readDate(int fieldIndex, int col) const {
    if (sqlite3_column_type(m_stmt, col) == SQLITE_TEXT) {
        const std::optional<double> day = parseDayText(columnText(col));
        if (!day) {
            throwBadValue(fieldIndex, col, QStringLiteral("datum"));
        }
        m_converted[std::size_t(fieldIndex)] = true;
        return Variant::date(*day);
    }
    const double day = sqlite3_column_double(m_stmt, col);
    if (!dayInRange(day)) {
        throwOutOfRange(fieldIndex);
    }
    return Variant::date(day);
}

QString SqliteTable::columnText(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString();
}

// The message quotes the stored text and the record number, both read from the current row.
void SqliteTable::throwBadValue(int fieldIndex, int col, const QString& kind) const {
    throw HostError(QStringLiteral("Hodnota „%1“ pole %2 v souboru %3 (záznam %4) není %5.")
                        .arg(columnText(col), m_fields[std::size_t(fieldIndex)].name, m_file)
                        .arg(RecNo())
                        .arg(kind)
                        .toStdString());
}

// Sums the sort operations counted by each cached statement without resetting the counters. A
// non-zero total means some query sorted rows itself because no index gave its ORDER BY.
long long SqliteTable::SortsRun() const {
    long long sorts = 0;
    for (const auto& [sql, stmt] : m_cache) {
        sorts += sqlite3_stmt_status(stmt.get(), SQLITE_STMTSTATUS_SORT, 0);
    }
    return sorts;
}

// Adds a note for each column read through a text conversion. Units columns are skipped because
// Open already noted them.
QStringList SqliteTable::ReadingNotes() const {
    QStringList notes = m_notes;
    for (std::size_t i = 0; i < m_converted.size(); ++i) {
        if (!m_converted[i] || m_storage[i] == Storage::Units) {
            continue;
        }
        const FieldDef& f = m_fields[i];
        notes
            << (f.type == FieldType::Date
                    ? QStringLiteral("sloupec %1: data uložená jako text, převádějí se").arg(f.name)
                    : QStringLiteral("sloupec %1: hodnoty uložené jako text, převádějí se")
                          .arg(f.name));
    }
    return notes;
}

void SqliteTable::throwOutOfRange(int fieldIndex) const {
    throw HostError(QStringLiteral("Hodnota pole %1 v souboru %2 (záznam %3) je mimo povolený "
                                   "rozsah.")
                        .arg(m_fields[std::size_t(fieldIndex)].name, m_file)
                        .arg(RecNo())
                        .toStdString());
}

// The fast path reads the stored text in place. It applies only when the row is current and the
// field has no pending edit; otherwise Value's text is compared without case.
bool SqliteTable::TextEquals(int fieldIndex, const QString& text) const {
    if (!m_db || fieldIndex < 0 || fieldIndex >= int(m_fields.size()) || !m_hasRow || !m_stmt ||
        m_appending || m_edit.count(fieldIndex) > 0) {
        return Value(fieldIndex).toString().compare(text, Qt::CaseInsensitive) == 0;
    }
    const int col = fieldIndex + 1;
    const auto* bytes = sqlite3_column_text(m_stmt, col);
    const int n = sqlite3_column_bytes(m_stmt, col);
    // ASCII on both sides (account numbers, source codes) compares in place;
    // anything else goes through the full case folding.
    bool ascii = true;
    // Both sides must be pure ASCII, where byte count equals character count and folding A–Z is
    // enough. For example, "abc" matches a stored "ABC".
    for (int i = 0; i < n && ascii; ++i) {
        ascii = bytes[i] < 0x80;
    }
    for (int i = 0; i < text.size() && ascii; ++i) {
        ascii = text[i].unicode() < 0x80;
    }
    if (!ascii) {
        return QString::fromUtf8(reinterpret_cast<const char*>(bytes), n)
                   .compare(text, Qt::CaseInsensitive) == 0;
    }
    if (n != text.size()) {
        return false;
    }
    auto lower = [](unsigned c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    for (int i = 0; i < n; ++i) {
        if (lower(bytes[i]) != lower(text[i].unicode())) {
            return false;
        }
    }
    return true;
}

// Starts an empty new record: Value gives null for unset fields, and Post inserts it. The current
// row stays, so Cancel returns to it.
int SqliteTable::Append() {
    if (!m_db) {
        return fail(result::NotOpen, QStringLiteral("Tabulka není otevřena"));
    }
    m_edit.clear();
    m_appending = true;
    return result::Ok;
}

// Edits are kept in m_edit by field index, a later value replacing an earlier one; nothing reaches
// the file until Post.
int SqliteTable::SetValue(const QString& fieldName, const Variant& value) {
    const int index = FieldIndex(fieldName);
    requireField(index, fieldName);
    if (!m_appending && !m_hasRow) {
        return fail(result::NoRecord,
                    QStringLiteral("Tabulka %1 nemá aktuální záznam").arg(m_file));
    }
    m_edit[index] = value;
    return result::Ok;
}

void SqliteTable::Cancel() {
    m_appending = false;
    m_edit.clear();
}

// The INSERT or UPDATE for the fields being written, prepared once per set of
// fields: bulk loads post millions of records with the same fields.
sqlite3_stmt* SqliteTable::writeStatement() {
    // The cache key is the append flag followed by the edited field indexes, in the order m_edit
    // yields them. Writing the same fields again reuses the statement: updating fields 2 and 5
    // gives the key 0, 2, 5 and an UPDATE setting those two columns, then WHERE rowid=?.
    std::vector<int> key;
    key.reserve(m_edit.size() + 1);
    key.push_back(m_appending ? 1 : 0);
    for (const auto& entry : m_edit) {
        key.push_back(entry.first);
    }
    if (auto it = m_writeStmts.find(key); it != m_writeStmts.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    QStringList cols;
    for (const auto& entry : m_edit) {
        cols << quoteIdent(m_fields[std::size_t(entry.first)].name);
    }
    QString sql;
    if (m_appending) {
        sql = cols.isEmpty()
                  ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(m_table))
                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(quoteIdent(m_table), cols.join(u','),
                             QStringList(cols.size(), QStringLiteral("?")).join(u','));
    } else {
        QStringList sets;
        for (const QString& c : cols) {
            sets << c + QStringLiteral("=?");
        }
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                  .arg(quoteIdent(m_table), sets.join(u','));
    }
    // Write statements come from the shared prepare cache, so m_writeStmts only borrows them.
    sqlite3_stmt* stmt = prepare(sql);
    if (stmt) {
        m_writeStmts.emplace(std::move(key), stmt);
    }
    return stmt;
}

// An update with no edits does nothing. Values are bound in m_edit's order, the same order
// writeStatement used for the columns, with the rowid last for an UPDATE. Units columns receive
// text.
int SqliteTable::Post() {
    if (!m_db) {
        return fail(result::NotOpen, QStringLiteral("Tabulka není otevřena"));
    }
    if (!m_appending && m_edit.empty()) {
        return result::Ok;
    }
    if (!m_appending && !m_hasRow) {
        return fail(result::NoRecord,
                    QStringLiteral("Tabulka %1 nemá aktuální záznam").arg(m_file));
    }
    const long long editedRow = m_appending ? 0 : RecNo();
    // A write may move records: the walk resumes from the record's key afterwards.
    resetPosition();
    sqlite3_stmt* s = writeStatement();
    if (!s) {
        return result::Failed;
    }
    int param = 1;
    for (const auto& [index, value] : m_edit) {
        bindStored(s, param++,
                   toStored(m_fields[std::size_t(index)].type, value,
                            m_storage[std::size_t(index)] == Storage::Units));
    }
    if (!m_appending) {
        sqlite3_bind_int64(s, param, editedRow);
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    // On failure the edits stay pending, and the cursor returns to the edited record when there
    // was one.
    if (rc != SQLITE_DONE) {
        const int code = failSqlite(rc, QStringLiteral("Zápis do %1 se nezdařil").arg(m_file));
        if (editedRow > 0) {
            positionOnRowid(editedRow);
        }
        return code;
    }
    // The key tables are refreshed before repositioning, so the record is found in the current
    // order; the cursor ends up not streaming.
    const long long row = m_appending ? sqlite3_last_insert_rowid(m_db) : editedRow;
    Cancel();
    refreshKeyTables(row, false);
    positionOnRowid(row);
    return result::Ok;
}

// The key, rowid included, is copied before the row is removed. The walk then resumes at the first
// record after it, so Delete leaves the cursor on the following record, or on none at the end.
int SqliteTable::Delete() {
    if (!m_db) {
        return fail(result::NotOpen, QStringLiteral("Tabulka není otevřena"));
    }
    Cancel();
    if (!m_hasRow) {
        return fail(result::NoRecord,
                    QStringLiteral("Tabulka %1 nemá aktuální záznam").arg(m_file));
    }
    const long long row = RecNo();
    // Remember where the walk goes on before the record disappears.
    std::vector<ValueCopy> key;
    for (std::size_t i = 0; i <= m_indexColumns.size(); ++i) {
        key.emplace_back(sqlite3_column_value(m_stmt, keyColumn(i)));
    }
    resetPosition();
    sqlite3_stmt* s =
        prepare(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoteIdent(m_table)));
    if (!s) {
        return result::Failed;
    }
    sqlite3_bind_int64(s, 1, row);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        const int code = failSqlite(rc, QStringLiteral("Mazání v %1 se nezdařilo").arg(m_file));
        positionOnRowid(row);
        return code;
    }
    refreshKeyTables(row, true);
    const QString sql = resumeSql(QStringLiteral(">"));
    m_stmt = prepareRead(sql);
    for (std::size_t i = 0; i < key.size(); ++i) {
        sqlite3_bind_value(m_stmt, int(i) + 1, key[i].v);
    }
    m_streaming = true;
    stepCurrent();
    return result::Ok;
}

// BEGIN IMMEDIATE takes the write lock at once, so a batch fails here with Locked rather than at
// its first write. A second batch is refused while one runs.
int SqliteTable::BeginUpdate() {
    if (!m_db) {
        return fail(result::NotOpen, QStringLiteral("Tabulka není otevřena"));
    }
    if (m_inUpdate) {
        return fail(result::Failed, QStringLiteral("Dávka zápisů již běží"));
    }
    const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return failSqlite(rc, QStringLiteral("Tabulku %1 nelze zamknout pro zápis").arg(m_file));
    }
    m_inUpdate = true;
    return result::Ok;
}

int SqliteTable::CommitUpdate() {
    if (!m_db || !m_inUpdate) {
        return fail(result::Failed, QStringLiteral("Žádná dávka zápisů neběží"));
    }
    // If COMMIT fails, m_inUpdate stays set, so the batch can still be committed or rolled back.
    const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return failSqlite(rc, QStringLiteral("Zápis do %1 se nezdařil").arg(m_file));
    }
    m_inUpdate = false;
    return result::Ok;
}

void SqliteTable::RollbackUpdate() {
    if (!m_db || !m_inUpdate) {
        return;
    }
    // Pending edits and the position are dropped, since the rows they refer to may be rolled back.
    Cancel();
    resetPosition();
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_inUpdate = false;
}

} // namespace arvelo::host
