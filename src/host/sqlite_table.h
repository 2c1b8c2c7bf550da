#pragma once

#include "host/host_table.h"

#include <QHash>
#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace arvelo::host {

// A host table kept in a SQLite 3 file: one table whose columns are the host's
// fields, one SQLite index per host index. The cursor streams records from one
// prepared statement in index order, so a seek and a walk of m records cost
// O(log n + m). After a write or an index change the walk resumes from the
// current record's key.
//
// Files made by other tools are read as the program's own: the field types of
// a catalogue table come from the catalogue, whatever the columns declare;
// dates stored as text and amounts stored as floating-point or text units are
// converted on reading; an index whose order is not the program's (another
// collation, text dates) is served by a key table of the program's order in
// the connection's temporary schema, built in memory when the index is set.
// What cannot be read without guessing is refused with the file and column.
class SqliteTable final : public TBFTable {
public:
    SqliteTable();
    ~SqliteTable() override;
    SqliteTable(const SqliteTable&) = delete;
    SqliteTable& operator=(const SqliteTable&) = delete;

    int Open(const QString& path) override;
    void Close() override;
    bool IsOpen() const override { return m_db != nullptr; }
    QString Path() const override { return m_path; }

    int SetIndex(const QString& indexName) override;
    QString IndexName() const override;

    long long RecordCount() override;
    int First() override;
    int Next() override;
    bool Eof() const override { return !m_hasRow; }
    long long RecNo() const override;

    int Seek(const Variant& key) override;
    int Seek2(const Variant& key1, const Variant& key2) override;
    int SeekKeys(const std::vector<Variant>& keys) override;

    host::Variant Value(const QString& fieldName) const override;
    int FieldIndex(const QString& fieldName) const override;
    host::Variant Value(int fieldIndex) const override;
    bool TextEquals(int fieldIndex, const QString& text) const override;
    const std::vector<FieldDef>& Fields() const override { return m_fields; }
    std::vector<IndexDef> Indexes() const override { return m_indexes; }

    int Append() override;
    int SetValue(const QString& fieldName, const Variant& value) override;
    int Post() override;
    void Cancel() override;
    int Delete() override;

    int BeginUpdate() override;
    int CommitUpdate() override;
    void RollbackUpdate() override;

    QString LastError() const override { return m_lastError; }
    QStringList ReadingNotes() const override;

    // Sorts SQLite has run for this cursor's reads since it was opened. Walks
    // and seeks in index order never need one; a sort means a scan of the
    // table for every seek. For tests and benchmarks.
    long long SortsRun() const;

private:
    // How a field's values are kept in the file, where that differs from the
    // program's own layout.
    enum class Storage : unsigned char {
        Native,
        Units,     // an amount as REAL, NUMERIC or TEXT in whole units
        Ambiguous, // an amount in an INTEGER column: units or ten-thousandths?
    };
    struct StmtDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

    sqlite3_stmt* prepare(const QString& sql);
    sqlite3_stmt* writeStatement();
    int fail(int code, const QString& message);
    int failSqlite(int rc, const QString& what);
    // A read that failed (corrupt page, I/O error, a lock that outlasted the
    // busy wait) must never look like the end of the data or a missed key.
    [[noreturn]] void throwRead(int rc);
    sqlite3_stmt* prepareRead(const QString& sql);
    QString orderBy() const;
    QString keyExpr(std::size_t i) const;
    int keyColumn(std::size_t i) const;
    bool indexFits(std::size_t index, QString* why);
    int buildKeyTable(std::size_t index, QString* name);
    void refreshKeyTables(long long rowid, bool removed);
    QString keyTableFill(std::size_t index, const QString& name) const;
    QString resumeSql(const QString& comparison) const;
    QString selectList() const;
    int stepCurrent();
    int positionOnRowid(long long rowid);
    int resumeAfterCurrent(bool inclusive = false);
    void bindKey(sqlite3_stmt* stmt, int param, int column, const Variant& value);
    bool keyEquals(std::size_t i, const Variant& value) const;
    void requireField(int index, const QString& name) const;
    QString columnText(int col) const;
    Variant readAmount(int fieldIndex, int col) const;
    Variant readDate(int fieldIndex, int col) const;
    Variant readInteger(int fieldIndex, int col) const;
    [[noreturn]] void throwOutOfRange(int fieldIndex) const;
    [[noreturn]] void throwBadValue(int fieldIndex, int col, const QString& kind) const;
    void resetPosition();

    QString m_path;
    QString m_file;
    QString m_table;
    sqlite3* m_db = nullptr;
    std::vector<FieldDef> m_fields;
    QHash<QString, int> m_fieldByName; // upper-cased name -> index
    std::vector<IndexDef> m_indexes;
    std::vector<int> m_indexColumns; // field indexes of the current index
    int m_currentIndex = -1;
    std::vector<Storage> m_storage;             // per field
    std::vector<QString> m_declared;            // per field: the declared column type
    std::vector<bool> m_partial;                // per index: it covers only some records
    std::map<std::size_t, QString> m_keyTables; // index -> its key table in the temp schema
    QString m_keyTable;  // the current index's key table; empty: the file's own index
    QStringList m_notes; // conversions decided when opening and setting indexes
    mutable std::vector<bool> m_converted; // per field: a value was read with a conversion

    std::map<QString, Stmt> m_cache;                        // prepared statements by SQL text
    std::map<std::vector<int>, sqlite3_stmt*> m_writeStmts; // owned by m_cache
    sqlite3_stmt* m_stmt = nullptr;                         // the statement whose row is current
    bool m_hasRow = false;
    bool m_streaming = false; // stepping m_stmt gives the next record in index order

    bool m_appending = false;
    std::map<int, Variant> m_edit; // field index -> new value
    bool m_inUpdate = false;

    QString m_lastError;
};

} // namespace arvelo::host
