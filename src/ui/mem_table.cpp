/*
 * Holds records in memory under RecIds, with a flag per slot for whether it is alive. Slots are
 * only appended; a deleted id is not handed out again until emptyTable starts a new generation.
 * Hashed indexes (TFlatHash over a chained hash of the key fields) serve find, findAll, locate and
 * the filter's candidates, and a separate link hash serves a master-detail link. The view m_view
 * lists the ids that pass the link and the filter, in sort order; row numbers, the cursor and
 * m_rowOf refer to it. Every change to a record takes it out of the indexes, writes it, puts it
 * back, and then moves only that record in the view, sending row signals. Changes to sort, filter
 * or link rebuild the whole view.
 */
#include "ui/mem_table.h"

#include "ui/flat_hash.h"
#include "ui/mem_filter.h"
#include "ui/value_compare.h"

#include <QMetaMethod>
#include <algorithm>

namespace arvelo::ui {

// A hashed index: the hash of a record's key fields to the record. Records
// with equal keys (or colliding hashes) share a hash; lookups compare fields.
struct TMemTable::HashIndex {
    // fields holds field numbers in key order; caseInsensitive applies to both the hash and the
    // key comparison.
    QString name;
    std::vector<int> fields;
    bool caseInsensitive = true;
    TFlatHash map;
};

TMemTable::TMemTable(QObject* parent) : QObject(parent) {}

TMemTable::TMemTable(std::vector<TMemField> fields, QObject* parent) : QObject(parent) {
    setFields(std::move(fields));
}

TMemTable::~TMemTable() = default;

// --- structure ----------------------------------------------------------------

void TMemTable::setFields(std::vector<TMemField> fields) {
    // The link goes first because its field numbers refer to the old layout.
    clearMasterLink();
    m_fields = std::move(fields);
    // Only the first auto-increment Integer field counts; -1 means none.
    m_autoField = -1;
    for (int f = 0; f < fieldCount(); ++f) {
        if (m_fields[f].autoIncrement && m_fields[f].type == FieldType::Integer) {
            m_autoField = f;
            break;
        }
    }
    // Indexes, sort and filter hold field numbers of the old layout, so they are all dropped.
    m_indexes.clear();
    m_sortKeys.clear();
    m_sortFields.clear();
    m_filterText.clear();
    m_filter.reset();
    m_filtered = false;
    // With settings already cleared here, emptyTable only resets records, counters and the view.
    emptyTable(true);
    // A detail table linked to this one drops its link on this signal.
    emit fieldsReplaced();
}

int TMemTable::fieldIndex(QStringView name) const {
    for (int f = 0; f < fieldCount(); ++f) {
        // Texts of different lengths never match (the comparison folds one
        // character at a time); the length test spares most comparisons, and
        // the report lines look fields up by name for every group.
        const QString& pole = m_fields[f].name;
        if (pole.size() == name.size() && name.compare(pole, Qt::CaseInsensitive) == 0) {
            return f;
        }
    }
    // Callers treat a negative number as an unknown field and fail.
    return -1;
}

void TMemTable::emptyTable(bool keepSettings) {
    // A pending insert or edit is discarded, not posted.
    cancel();
    m_records.reset(m_fields.size());
    m_alive.clear();
    m_liveCount = 0;
    m_nextAuto = 1;
    // Ids restart at 0, so gotoBookmark rejects bookmarks from before this call by their
    // generation.
    ++m_generation;
    // Indexes stay defined but become empty; they fill again as records are appended.
    for (auto& index : m_indexes) {
        index->map.clear();
    }
    if (m_linkHash) {
        m_linkHash->map.clear();
    }
    // Only a full empty (keepSettings false) also forgets sort, filter and the master link.
    if (!keepSettings) {
        m_sortKeys.clear();
        m_sortFields.clear();
        m_filterText.clear();
        m_filter.reset();
        m_filtered = false;
        clearMasterLink();
    }
    m_rowOf.clear();
    updateFieldRoles();
    rebuildView(false);
}

void TMemTable::updateFieldRoles() {
    // setValueAt uses these flags to choose its fast path. A field is indexed when it keys an
    // index or the link, and it affects the view when it belongs to the link, the sort or an
    // active filter. The roles must be refreshed after any change to those.
    m_fieldIndexed.assign(m_fields.size(), 0);
    m_affectsView.assign(m_fields.size(), 0);
    for (const auto& index : m_indexes) {
        for (int f : index->fields) {
            m_fieldIndexed[f] = 1;
        }
    }
    for (int f : m_linkFields) {
        m_fieldIndexed[f] = 1;
        m_affectsView[f] = 1;
    }
    for (int f : m_sortFields) {
        m_affectsView[f] = 1;
    }
    if (m_filtered && m_filter) {
        for (int f : m_filter->fieldsUsed()) {
            m_affectsView[f] = 1;
        }
    }
}

RecId TMemTable::allocate() {
    // The id is the number of slots so far, so ids rise in append order; lessInView and findIn
    // rely on that to mean "earlier".
    const auto id = static_cast<RecId>(m_alive.size());
    m_alive.push_back(1);
    m_records.append();
    ++m_liveCount;
    return id;
}

Value TMemTable::convert(int field, const Value& v) const {
    // Null stays null whatever the field type.
    if (v.isNull()) {
        return {};
    }
    const TMemField& f = m_fields[field];
    switch (f.type) {
    case FieldType::Text: {
        if (v.isText()) {
            const auto& s = std::get<QString>(v.storage());
            // A sized text field is cut to its size: with size 3, "ABCDE" becomes "ABC"; size 0
            // means no limit.
            return (f.size > 0 && s.size() > f.size) ? Value(s.left(f.size)) : v;
        }
        // Non-text values are turned into text first and then cut.
        const QString s = v.toString();
        return Value(f.size > 0 ? s.left(f.size) : s);
    }
    case FieldType::Integer:
        return Value(values::intOf(v));
    case FieldType::Amount:
        return Value(values::currencyOf(v));
    case FieldType::Float:
        return Value(v.toDouble());
    case FieldType::Date:
        return Value::date(v.toDate());
    case FieldType::Boolean:
        return Value(v.toBool());
    }
    return v;
}

// --- indexes --------------------------------------------------------------------

std::uint64_t TMemTable::hashRecord(RecId id, const HashIndex& index) const {
    // The hash is chained over the key fields in index order, starting at 0. findIn builds the
    // same chain from the searched keys, so both must fold case in the same way.
    const Value* rec = record(id);
    std::uint64_t h = 0;
    for (int f : index.fields) {
        h = values::hash(m_fields[f].type, rec[f], index.caseInsensitive, h);
    }
    return h;
}

RecId TMemTable::findIn(const HashIndex& index, std::span<const Value> keys,
                        std::vector<RecId>* all) const {
    // A key count that differs from the index's field count finds nothing.
    if (keys.size() != index.fields.size()) {
        return NoRecord;
    }
    std::uint64_t h = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        h = values::hash(m_fields[index.fields[k]].type, keys[k], index.caseInsensitive, h);
    }
    RecId best = NoRecord;
    // Candidates share only the low 32 bits of the hash, so every key field is compared again.
    index.map.forEach(h, [&](RecId id) {
        const Value* rec = record(id);
        bool same = true;
        for (std::size_t k = 0; k < keys.size() && same; ++k) {
            const int f = index.fields[k];
            same = values::equal(m_fields[f].type, rec[f], keys[k], index.caseInsensitive);
        }
        if (same) {
            // With several matches the lowest RecId, which is the earliest appended, wins.
            best = std::min(best, id);
            if (all) {
                // all is appended to, never cleared; rebuildView relies on m_view being cleared
                // before it is passed here.
                all->push_back(id);
            }
        }
        // Returning true visits every candidate, so all receives each match.
        return true;
    });
    if (all) {
        std::sort(all->begin(), all->end());
    }
    return best;
}

// Must run after the key fields are written.
void TMemTable::indexInsert(RecId id) {
    for (auto& index : m_indexes) {
        index->map.insert(hashRecord(id, *index), id);
    }
    if (m_linkHash) {
        m_linkHash->map.insert(hashRecord(id, *m_linkHash), id);
    }
}

// Must run before the key fields change: erase probes from the hash of the current values, and a
// changed hash would miss the slot.
void TMemTable::indexRemove(RecId id) {
    auto removeFrom = [&](HashIndex& index) { index.map.erase(hashRecord(id, index), id); };
    for (auto& index : m_indexes) {
        removeFrom(*index);
    }
    if (m_linkHash) {
        removeFrom(*m_linkHash);
    }
}

// An unknown field name, or an empty field list, returns -1 and leaves the table unchanged.
int TMemTable::addIndex(const TIndexDef& def) {
    auto index = std::make_unique<HashIndex>();
    index->name = def.name;
    index->caseInsensitive = def.caseInsensitive;
    for (const QString& name : def.fields) {
        const int f = fieldIndex(name);
        if (f < 0) {
            return -1;
        }
        index->fields.push_back(f);
    }
    if (index->fields.empty()) {
        return -1;
    }
    // Reserving for the live count first spares repeated rehashing during the loop below.
    index->map.reserve(m_liveCount);
    for (RecId id = 0; id < m_alive.size(); ++id) {
        if (m_alive[id]) {
            index->map.insert(hashRecord(id, *index), id);
        }
    }
    // A name that already exists, compared without case, replaces that index under the same
    // number; a new name is appended. The number is what find and findAll take.
    int number = indexNumber(def.name);
    if (number >= 0) {
        m_indexes[number] = std::move(index);
    } else {
        m_indexes.push_back(std::move(index));
        number = int(m_indexes.size()) - 1;
    }
    updateFieldRoles();
    return number;
}

int TMemTable::indexNumber(QStringView name) const {
    for (std::size_t i = 0; i < m_indexes.size(); ++i) {
        if (name.compare(m_indexes[i]->name, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

bool TMemTable::setIndexName(const QString& name) {
    // An empty name removes the sort.
    if (name.isEmpty()) {
        return setSort({});
    }
    const int number = indexNumber(name);
    if (number < 0) {
        return false;
    }
    std::vector<TSortKey> keys;
    for (int f : m_indexes[number]->fields) {
        // The index's key order becomes the sort, ascending, with the index's case rule and the
        // host's comparison instead of the Czech collation.
        keys.push_back({m_fields[f].name, false, m_indexes[number]->caseInsensitive, true});
    }
    return setSort(keys);
}

// Returns the lowest RecId that matches, which need not be the first row of the view.
RecId TMemTable::find(int index, std::span<const Value> keys) const {
    if (index < 0 || index >= int(m_indexes.size())) {
        return NoRecord;
    }
    return findIn(*m_indexes[index], keys, nullptr);
}

RecId TMemTable::find(int index, std::initializer_list<Value> keys) const {
    return find(index, std::span<const Value>(keys.begin(), keys.size()));
}

// For all-text keys this skips building Values and hashes the texts directly with fold::hash.
RecId TMemTable::findText(int index, std::initializer_list<QStringView> keys) const {
    if (index < 0 || index >= int(m_indexes.size()) ||
        keys.size() != m_indexes[index]->fields.size()) {
        return NoRecord;
    }
    const HashIndex& ix = *m_indexes[index];
    for (int f : ix.fields) {
        if (m_fields[f].type != FieldType::Text) {
            // Numbers and dates compare by value: take the general way.
            std::vector<Value> values;
            for (QStringView k : keys) {
                values.emplace_back(k.toString());
            }
            return findIn(ix, values, nullptr);
        }
    }
    std::uint64_t h = 0;
    for (QStringView k : keys) {
        // The chain uses the keys in the order of the index fields, as hashRecord does.
        h = fold::hash(k, ix.caseInsensitive, h);
    }
    RecId best = NoRecord;
    ix.map.forEach(h, [&](RecId id) {
        const Value* rec = record(id);
        auto key = keys.begin();
        for (int f : ix.fields) {
            QString scratch;
            // scratch gives textOf storage when the field does not hold text; returning true moves
            // on to the next candidate.
            if (!fold::equal(values::textOf(rec[f], scratch), *key++, ix.caseInsensitive)) {
                return true;
            }
        }
        best = std::min(best, id);
        return true;
    });
    return best;
}

std::vector<RecId> TMemTable::findAll(int index, std::span<const Value> keys) const {
    // An index number out of range, or a wrong key count, gives an empty list; otherwise the ids
    // are sorted ascending.
    std::vector<RecId> all;
    if (index >= 0 && index < int(m_indexes.size())) {
        findIn(*m_indexes[index], keys, &all);
    }
    return all;
}

// --- sort and filter -----------------------------------------------------------

bool TMemTable::setSort(const std::vector<TSortKey>& keys) {
    // All names are checked before anything changes, so an unknown field returns false and keeps
    // the old sort.
    std::vector<int> fields;
    for (const TSortKey& key : keys) {
        const int f = fieldIndex(key.field);
        if (f < 0) {
            return false;
        }
        fields.push_back(f);
    }
    // A pending edit is posted under the old order before the view is rebuilt.
    autoPost();
    m_sortKeys = keys;
    m_sortFields = std::move(fields);
    updateFieldRoles();
    // true keeps the cursor on the same record if it is still shown.
    rebuildView(true);
    return true;
}

bool TMemTable::sortBy(const QString& field, bool descending) {
    // One case-insensitive key.
    return setSort({TSortKey{field, descending, true}});
}

bool TMemTable::setFilter(const QString& expression, QString* error) {
    std::unique_ptr<TFilterExpr> parsed;
    // An empty or all-blank expression means no filter. A parse error returns false with the
    // message in error and changes nothing.
    if (!expression.trimmed().isEmpty()) {
        parsed = TFilterExpr::parse(expression, m_fields, error);
        if (!parsed) {
            return false;
        }
    }
    autoPost();
    m_filterText = expression;
    m_filter = std::move(parsed);
    updateFieldRoles();
    // The expression is kept while filtering is off and only takes effect through
    // setFiltered(true).
    if (m_filtered) {
        rebuildView(false);
    }
    return true;
}

QString TMemTable::quoted(const QString& text) {
    // Embedded quotes are doubled: O'Neil becomes 'O''Neil'.
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

void TMemTable::setFiltered(bool on) {
    if (on == m_filtered) {
        return;
    }
    autoPost();
    m_filtered = on;
    updateFieldRoles();
    // false: the cursor goes to the first row of the new view.
    rebuildView(false);
}

void TMemTable::setFilterCaseSensitive(bool caseSensitive) {
    if (caseSensitive == m_filterCaseSensitive) {
        return;
    }
    m_filterCaseSensitive = caseSensitive;
    // Without an active filter the case rule has nothing to change in the view.
    if (m_filtered && m_filter) {
        autoPost();
        rebuildView(false);
    }
}

// --- master-detail -------------------------------------------------------------

void TMemTable::clearMasterLink() {
    // This only forgets the link; callers rebuild the view themselves.
    for (const auto& c : m_masterConnections) {
        disconnect(c);
    }
    m_masterConnections.clear();
    m_master = nullptr;
    m_masterFields.clear();
    m_linkFields.clear();
    m_linkHash.reset();
}

bool TMemTable::setMasterLink(TMemTable* master, const QStringList& masterFields,
                              const QStringList& detailFields, bool caseSensitive) {
    // A table cannot be its own master. A null master just removes the link, with no field checks.
    if (master == this) {
        return false;
    }
    std::vector<int> mf;
    std::vector<int> df;
    if (master) {
        // Both lists must have the same, non-zero length, and every name must exist in its own
        // table, or nothing changes.
        if (masterFields.size() != detailFields.size() || masterFields.isEmpty()) {
            return false;
        }
        for (qsizetype k = 0; k < masterFields.size(); ++k) {
            mf.push_back(master->fieldIndex(masterFields[k]));
            df.push_back(fieldIndex(detailFields[k]));
            if (mf.back() < 0 || df.back() < 0) {
                return false;
            }
        }
    }
    autoPost();
    clearMasterLink();
    if (master) {
        m_master = master;
        m_masterFields = std::move(mf);
        m_linkFields = df;
        // The link hash is keyed by the detail fields and folds case unless caseSensitive is set.
        m_linkHash = std::make_unique<HashIndex>();
        m_linkHash->fields = std::move(df);
        m_linkHash->caseInsensitive = !caseSensitive;
        for (RecId id = 0; id < m_alive.size(); ++id) {
            if (m_alive[id]) {
                m_linkHash->map.insert(hashRecord(id, *m_linkHash), id);
            }
        }
        // The detail view follows the master's cursor and any change to the master's current
        // record, whose link fields may have changed.
        m_masterConnections.push_back(
            connect(master, &TMemTable::currentChanged, this, &TMemTable::onMasterMoved));
        m_masterConnections.push_back(
            connect(master, &TMemTable::recordChanged, this, [this](RecId id) {
                if (m_master && id == m_master->currentId()) {
                    onMasterMoved();
                }
            }));
        // The master is going away or changes its fields: show every record,
        // as without a link.
        m_masterConnections.push_back(connect(master, &TMemTable::fieldsReplaced, this, [this]() {
            clearMasterLink();
            updateFieldRoles();
            rebuildView(false);
        }));
        m_masterConnections.push_back(connect(master, &QObject::destroyed, this, [this]() {
            // Qt has already removed the connections of a destroyed sender, so the handles are
            // only forgotten, not disconnected.
            m_masterConnections.clear();
            m_master = nullptr;
            m_masterFields.clear();
            m_linkFields.clear();
            m_linkHash.reset();
            updateFieldRoles();
            rebuildView(false);
        }));
    }
    updateFieldRoles();
    rebuildView(false);
    return true;
}

void TMemTable::onMasterMoved() {
    // A pending detail edit is posted before the set of shown records changes; the cursor goes to
    // the first row.
    autoPost();
    rebuildView(false);
}

bool TMemTable::linkMatches(RecId id) const {
    // Without a master every record passes; a master with no current record lets none pass.
    if (!m_master) {
        return true;
    }
    const RecId masterId = m_master->currentId();
    if (masterId == NoRecord) {
        return false;
    }
    const Value* rec = record(id);
    for (std::size_t k = 0; k < m_linkFields.size(); ++k) {
        const int f = m_linkFields[k];
        // Each link field is compared with the master's value by the master's field number, under
        // the link's case rule.
        if (!values::equal(m_fields[f].type, rec[f], m_master->valueAt(masterId, m_masterFields[k]),
                           m_linkHash->caseInsensitive)) {
            return false;
        }
    }
    return true;
}

// --- the view ---------------------------------------------------------------------

bool TMemTable::passes(RecId id) const {
    // A record is shown only when it is alive, matches the link and passes an active filter.
    if (!m_alive[id] || !linkMatches(id)) {
        return false;
    }
    return !(m_filtered && m_filter) || m_filter->matches(*this, id, m_filterCaseSensitive);
}

// lessInView is a strict order over all ids. Text keys that are not in host order use the Czech
// collation. Other keys use values::compare, and a descending key negates its result.
bool TMemTable::lessInView(RecId a, RecId b) const {
    const Value* ra = record(a);
    const Value* rb = record(b);
    for (std::size_t k = 0; k < m_sortFields.size(); ++k) {
        const int f = m_sortFields[k];
        int c = 0;
        if (m_fields[f].type == FieldType::Text && !m_sortKeys[k].hostOrder) {
            QString sa;
            QString sb;
            const QStringView ta = values::textOf(ra[f], sa);
            const QStringView tb = values::textOf(rb[f], sb);
            c = m_razeni.compare(ta, tb);
            // The collation ignores case, so a case-sensitive key breaks its ties with
            // fold::compare: "abc" and "ABC" are equal to the collator but ordered by
            // fold::compare.
            if (c == 0 && !m_sortKeys[k].caseInsensitive) {
                c = fold::compare(ta, tb, false);
            }
        } else {
            c = values::compare(m_fields[f].type, ra[f], rb[f], m_sortKeys[k].caseInsensitive);
        }
        if (m_sortKeys[k].descending) {
            c = -c;
        }
        if (c != 0) {
            return c < 0;
        }
    }
    // The final RecId comparison makes no two records equal, so upper_bound always finds one place
    // for a record.
    return a < b; // stable: equal keys keep their append order
}

void TMemTable::rebuildView(bool keepCurrent) {
    // The view is built in steps: candidates come from the link hash, an index or every live id,
    // all in RecId order, then the filter drops records and the sort orders the rest.
    const RecId before = currentId();
    if (sendsRowSignals()) {
        emit aboutToReset();
    }
    m_view.clear();
    if (m_master) {
        const RecId masterId = m_master->currentId();
        if (masterId != NoRecord) {
            std::vector<Value> keys;
            for (int f : m_masterFields) {
                keys.push_back(m_master->valueAt(masterId, f));
            }
            // Any filter is applied below to the link's records; with a link, no filter index is
            // used.
            findIn(*m_linkHash, keys, &m_view);
        }
    } else if (!candidatesFromIndex()) {
        m_view.reserve(m_liveCount);
        for (RecId id = 0; id < m_alive.size(); ++id) {
            if (m_alive[id]) {
                m_view.push_back(id);
            }
        }
    }
    if (m_filtered && m_filter) {
        std::erase_if(m_view, [this](RecId id) {
            return !m_filter->matches(*this, id, m_filterCaseSensitive);
        });
    }
    if (!m_sortFields.empty()) {
        std::sort(m_view.begin(), m_view.end(),
                  [this](RecId a, RecId b) { return lessInView(a, b); });
    }
    // The row cache is stale from here on, so rowOf(before) rebuilds it from the new view.
    m_rowOfValid = false;
    // The cursor goes to the first row, or to the previous record's row when keepCurrent is set
    // and that record is still shown.
    int pos = m_view.empty() ? -1 : 0;
    if (keepCurrent && before != NoRecord && rowOf(before) >= 0) {
        pos = rowOf(before);
    }
    m_pos = pos;
    // An empty view leaves pos at -1, so bof and eof are both true.
    m_bof = pos <= 0;
    m_eof = m_view.empty();
    if (sendsRowSignals()) {
        emit resetDone();
    }
    // currentChanged is sent only when the current record really differs, not on every rebuild.
    if (currentId() != before) {
        emit currentChanged();
    }
}

// A filter that requires "field = value" for every field of an index takes
// its candidates from that index: filtering a large table to one group costs
// the group's records, not the table. The whole filter is applied to them
// afterwards. A case-insensitive index serves a case-sensitive filter too,
// since it names a superset.
bool TMemTable::candidatesFromIndex() {
    // No filter, or a filter with no "field = value" parts, falls back to scanning.
    if (!m_filtered || !m_filter) {
        return false;
    }
    const auto required = m_filter->requiredEqualities();
    if (required.empty()) {
        return false;
    }
    for (const auto& index : m_indexes) {
        // A case-sensitive index cannot serve a case-insensitive filter: it would miss records
        // that differ only in case.
        if (!index->caseInsensitive && !m_filterCaseSensitive) {
            continue;
        }
        std::vector<Value> keys;
        // Every field of the index needs a required equality; the first one missing rules the
        // index out.
        for (int f : index->fields) {
            const auto it = std::find_if(required.begin(), required.end(),
                                         [f](const auto& eq) { return eq.first == f; });
            if (it == required.end()) {
                break;
            }
            keys.push_back(it->second);
        }
        if (keys.size() == index->fields.size()) {
            // Only the first suitable index is used; its matches are appended to the empty m_view
            // in RecId order.
            findIn(*index, keys, &m_view);
            return true;
        }
    }
    return false;
}

int TMemTable::rowOf(RecId id) const {
    // The cache is rebuilt on first use after any change that shifts rows. It is sized to all
    // slots, so ids appended later read as -1 until the next rebuild.
    if (!m_rowOfValid) {
        m_rowOf.assign(m_alive.size(), -1);
        for (std::size_t r = 0; r < m_view.size(); ++r) {
            m_rowOf[m_view[r]] = int(r);
        }
        m_rowOfValid = true;
    }
    return id < m_rowOf.size() ? m_rowOf[id] : -1;
}

RecId TMemTable::idAtRow(int row) const {
    return (row >= 0 && row < int(m_view.size())) ? m_view[row] : NoRecord;
}

void TMemTable::insertIntoView(RecId id) {
    // A record that is dead, outside the link or filtered out is not shown.
    if (!passes(id)) {
        return;
    }
    const RecId current = currentId();
    int row = int(m_view.size());
    // A record that sorts after the last row is appended without a search. With no sort this is
    // every new record, since lessInView then compares ids and the new id is the largest.
    if (!m_view.empty() && !lessInView(m_view.back(), id)) {
        row = int(std::upper_bound(m_view.begin(), m_view.end(), id,
                                   [this](RecId a, RecId b) { return lessInView(a, b); }) -
                  m_view.begin());
    }
    if (sendsRowSignals()) {
        emit rowAboutToBeInserted(row);
    }
    m_view.insert(m_view.begin() + row, id);
    // The cache stays valid only when the record went to the end, where no other row moved.
    if (m_rowOfValid && row == int(m_view.size()) - 1) {
        if (m_rowOf.size() <= id) {
            m_rowOf.resize(std::size_t(id) + 1, -1);
        }
        m_rowOf[id] = row;
    } else {
        m_rowOfValid = false;
    }
    // An insert above the current row shifts its number, so m_pos is looked up again.
    if (current != NoRecord) {
        m_pos = rowOf(current);
    }
    if (sendsRowSignals()) {
        emit rowInserted(row);
    }
    // A view with no current record, for example an empty one, makes the new row current.
    if (current == NoRecord) {
        // A view that had no current record gets one.
        m_pos = 0;
        m_bof = false;
        m_eof = false;
        emit currentChanged();
    }
}

void TMemTable::removeFromView(int row) {
    // Removing row r shifts every later row up by one.
    const RecId current = currentId();
    const RecId removed = m_view[row];
    if (sendsRowSignals()) {
        emit rowAboutToBeRemoved(row);
    }
    m_view.erase(m_view.begin() + row);
    // Only removing the last row leaves the other cache entries correct.
    if (m_rowOfValid && row == int(m_view.size())) {
        m_rowOf[removed] = -1;
    } else {
        m_rowOfValid = false;
    }
    if (current != removed) {
        m_pos = current == NoRecord ? -1 : rowOf(current);
    } else {
        // The next record takes the place of the removed one, or the last.
        m_pos = std::min(row, int(m_view.size()) - 1);
    }
    if (m_view.empty()) {
        m_eof = true;
        m_bof = true;
    }
    if (sendsRowSignals()) {
        emit rowRemoved(row);
    }
    if (current == removed) {
        emit currentChanged();
    }
}

void TMemTable::afterRecordChange(RecId id, int oldRow) {
    // oldRow is the record's row before the change. A record that leaves the view is removed, one
    // that enters it is inserted, and one that was not shown and still is not is left alone.
    const bool now = passes(id);
    if (oldRow >= 0 && !now) {
        removeFromView(oldRow);
    } else if (oldRow < 0 && now) {
        insertIntoView(id);
    } else if (oldRow >= 0) {
        const int last = int(m_view.size()) - 1;
        // The record keeps its row when it still sorts strictly between its neighbours; then only
        // rowChanged is sent.
        const bool inPlace = (oldRow == 0 || lessInView(m_view[oldRow - 1], id)) &&
                             (oldRow == last || lessInView(id, m_view[oldRow + 1]));
        if (inPlace) {
            if (sendsRowSignals()) {
                emit rowChanged(oldRow);
            }
            return;
        }
        // The record moves to its sorted place; the cursor stays on the same record.
        const RecId current = currentId();
        if (sendsRowSignals()) {
            emit rowAboutToBeRemoved(oldRow);
        }
        m_view.erase(m_view.begin() + oldRow);
        m_rowOfValid = false;
        if (sendsRowSignals()) {
            emit rowRemoved(oldRow);
        }
        // The search runs on the view without the record, so upper_bound gives its new row in the
        // shortened list.
        const int row =
            int(std::upper_bound(m_view.begin(), m_view.end(), id,
                                 [this](RecId a, RecId b) { return lessInView(a, b); }) -
                m_view.begin());
        if (sendsRowSignals()) {
            emit rowAboutToBeInserted(row);
        }
        m_view.insert(m_view.begin() + row, id);
        // The cursor follows its record by id, whether it is this record or another whose row
        // shifted.
        m_pos = rowOf(current);
        if (sendsRowSignals()) {
            emit rowInserted(row);
        }
    }
}

// --- cursor -----------------------------------------------------------------------

RecId TMemTable::currentId() const {
    // NoRecord whenever m_pos is outside the view, including -1.
    return (m_pos >= 0 && m_pos < int(m_view.size())) ? m_view[m_pos] : NoRecord;
}

int TMemTable::recNo() const {
    // One-based; 0 when there is no current record.
    return currentId() == NoRecord ? 0 : m_pos + 1;
}

void TMemTable::setPos(int pos) {
    const RecId before = currentId();
    // Out-of-range positions are clamped: setPos(10) on three rows gives row 2.
    m_pos = m_view.empty() ? -1 : std::clamp(pos, 0, int(m_view.size()) - 1);
    if (currentId() != before) {
        emit currentChanged();
    }
}

void TMemTable::autoPost() {
    // Every move, sort, filter or link change calls this first, so buffered values are posted,
    // never lost.
    if (m_state != State::Browse) {
        post();
    }
}

void TMemTable::first() {
    autoPost();
    // bof is set even though a row exists; eof only when the view is empty.
    m_bof = true;
    m_eof = m_view.empty();
    setPos(0);
}

void TMemTable::last() {
    autoPost();
    m_eof = true;
    m_bof = m_view.empty();
    setPos(int(m_view.size()) - 1);
}

void TMemTable::next() {
    autoPost();
    // At the last row the cursor stays and eof is set, which ends a "while not eof, next" loop.
    if (m_pos + 1 < int(m_view.size())) {
        m_bof = false;
        setPos(m_pos + 1);
    } else {
        m_eof = true;
    }
}

void TMemTable::prior() {
    autoPost();
    // At the first row the cursor stays and bof is set.
    if (m_pos > 0) {
        m_eof = false;
        setPos(m_pos - 1);
    } else {
        m_bof = true;
    }
}

bool TMemTable::setRecNo(int recNo) {
    // The range is checked before a pending edit is posted, so a bad number posts nothing.
    if (recNo < 1 || recNo > int(m_view.size())) {
        return false;
    }
    autoPost();
    m_eof = false;
    m_bof = false;
    setPos(recNo - 1);
    return true;
}

bool TMemTable::gotoBookmark(TBookmark mark) {
    // Bookmarks from an earlier generation are rejected, since their ids may now name other
    // records.
    if (!mark.isValid() || mark.generation != m_generation || mark.id >= m_alive.size()) {
        return false;
    }
    autoPost();
    const int row = rowOf(mark.id);
    // A record that has been deleted or filtered out is not in the view, so the jump fails.
    if (row < 0) {
        return false;
    }
    m_eof = false;
    m_bof = false;
    setPos(row);
    return true;
}

bool TMemTable::locate(const QStringList& fieldNames, std::span<const Value> keys) {
    // Every name must exist and each must have a key, or nothing happens.
    if (fieldNames.isEmpty() || std::size_t(fieldNames.size()) != keys.size()) {
        return false;
    }
    std::vector<int> fields;
    for (const QString& name : fieldNames) {
        fields.push_back(fieldIndex(name));
        if (fields.back() < 0) {
            return false;
        }
    }
    autoPost();
    int found = -1;
    // A case-insensitive index over exactly these fields answers without a scan.
    const auto index = std::find_if(m_indexes.begin(), m_indexes.end(), [&](const auto& ix) {
        // The index must list the same fields in the same order; the comparison is always
        // case-insensitive, matching the scan below.
        return ix->caseInsensitive && ix->fields == fields;
    });
    if (index != m_indexes.end()) {
        std::vector<RecId> all;
        findIn(**index, keys, &all);
        for (RecId id : all) {
            const int row = rowOf(id);
            // Both paths settle on the match that comes first in view order, not the lowest id.
            if (row >= 0 && (found < 0 || row < found)) {
                found = row;
            }
        }
    } else {
        for (std::size_t row = 0; row < m_view.size() && found < 0; ++row) {
            const Value* rec = record(m_view[row]);
            bool same = true;
            for (std::size_t k = 0; k < fields.size() && same; ++k) {
                same = values::equal(m_fields[fields[k]].type, rec[fields[k]], keys[k], true);
            }
            if (same) {
                found = int(row);
            }
        }
    }
    if (found < 0) {
        return false;
    }
    m_eof = false;
    m_bof = false;
    setPos(found);
    return true;
}

bool TMemTable::locatePrefix(const QString& field, QStringView prefix) {
    const int f = fieldIndex(field);
    if (f < 0) {
        return false;
    }
    autoPost();
    for (std::size_t row = 0; row < m_view.size(); ++row) {
        QString scratch;
        // Matches a case-insensitive prefix and goes to the first such row in view order.
        if (fold::startsWith(values::textOf(record(m_view[row])[f], scratch), prefix, true)) {
            m_eof = false;
            m_bof = false;
            setPos(int(row));
            return true;
        }
    }
    return false;
}

bool TMemTable::locate(const QString& field, const Value& value) {
    return locate(QStringList{field}, std::span<const Value>(&value, 1));
}

// --- reading ------------------------------------------------------------------------

Value TMemTable::value(int field) const {
    if (field < 0 || field >= fieldCount()) {
        return {};
    }
    // During insert or edit the buffer is read, so unposted values are visible; an unknown field
    // gives a null Value.
    if (m_state != State::Browse) {
        return m_buffer[field];
    }
    const RecId id = currentId();
    return id == NoRecord ? Value() : record(id)[field];
}

Value TMemTable::value(QStringView field) const {
    return value(fieldIndex(field));
}

bool TMemTable::isAlive(RecId id) const {
    return id < m_alive.size() && m_alive[id];
}

const Value& TMemTable::valueAt(RecId id, int field) const {
    // The check is only an assertion; callers must pass a live id and a valid field.
    Q_ASSERT(isAlive(id) && field >= 0 && field < fieldCount());
    return record(id)[field];
}

QString TMemTable::textAt(RecId id, int field) const {
    return valueAt(id, field).toString();
}

std::int64_t TMemTable::intAt(RecId id, int field) const {
    return values::intOf(valueAt(id, field));
}

Currency TMemTable::currencyAt(RecId id, int field) const {
    return values::currencyOf(valueAt(id, field));
}

bool TMemTable::boolAt(RecId id, int field) const {
    return valueAt(id, field).toBool();
}

// --- writing --------------------------------------------------------------------------

void TMemTable::append() {
    autoPost();
    // No record exists until post; the buffer starts as nulls, and the auto field is filled on
    // post.
    m_state = State::Insert;
    m_buffer.assign(m_fields.size(), Value());
    m_editId = NoRecord;
}

bool TMemTable::edit() {
    // A second edit keeps the buffer as it is, with its unposted changes.
    if (m_state == State::Edit) {
        return true;
    }
    autoPost();
    const RecId id = currentId();
    if (id == NoRecord) {
        return false;
    }
    // The buffer is a copy; the stored record changes only on post.
    m_buffer.assign(record(id), record(id) + m_fields.size());
    m_editId = id;
    m_state = State::Edit;
    return true;
}

bool TMemTable::setValue(int field, const Value& v) {
    // Rejected in browse state, for an unknown field and for the auto field; values are converted
    // on entry.
    if (m_state == State::Browse || field < 0 || field >= fieldCount() || field == m_autoField) {
        return false;
    }
    m_buffer[field] = convert(field, v);
    return true;
}

bool TMemTable::setValue(QStringView field, const Value& v) {
    return setValue(fieldIndex(field), v);
}

bool TMemTable::post() {
    const State state = m_state;
    if (state == State::Browse) {
        return false;
    }
    // Browse is set before the record is stored, so a signal handler that moves the cursor calls
    // autoPost without posting this buffer a second time.
    m_state = State::Browse;
    std::vector<Value> buffer = std::move(m_buffer);
    m_buffer.clear();
    if (state == State::Insert) {
        const RecId id = appendRecord(buffer);
        const int row = rowOf(id);
        // An inserted record that the filter or link hides is stored, but the cursor stays where
        // it was.
        if (row >= 0) {
            m_eof = false;
            m_bof = false;
            setPos(row);
        }
        return true;
    }
    const RecId id = m_editId;
    m_editId = NoRecord;
    // A record deleted while it was being edited cannot be written; its buffer is dropped and post
    // returns false.
    if (!isAlive(id)) {
        return false;
    }
    const int oldRow = rowOf(id);
    indexRemove(id);
    std::move(buffer.begin(), buffer.end(), record(id));
    indexInsert(id);
    afterRecordChange(id, oldRow);
    emit recordChanged(id);
    return true;
}

void TMemTable::cancel() {
    // Nothing is written; a pending insert leaves no record.
    m_state = State::Browse;
    m_buffer.clear();
    m_editId = NoRecord;
}

bool TMemTable::deleteRecord() {
    // The pending edit is dropped, not posted, and then the current record is deleted; the next
    // row becomes current.
    cancel();
    const RecId id = currentId();
    return id != NoRecord && deleteAt(id);
}

RecId TMemTable::appendRecord(std::span<const Value> vals) {
    const RecId id = allocate();
    Value* rec = record(id);
    for (int f = 0; f < fieldCount(); ++f) {
        // The auto field always takes the next counter value, whatever vals holds there: the first
        // record gets 1.
        if (f == m_autoField) {
            rec[f] = Value(m_nextAuto++);
        } else if (std::size_t(f) < vals.size()) {
            rec[f] = convert(f, vals[f]);
        }
    }
    indexInsert(id);
    insertIntoView(id);
    emit recordChanged(id);
    return id;
}

RecId TMemTable::appendRecord(std::initializer_list<Value> vals) {
    return appendRecord(std::span<const Value>(vals.begin(), vals.size()));
}

bool TMemTable::setValueAt(RecId id, int field, const Value& v) {
    if (!isAlive(id) || field < 0 || field >= fieldCount() || field == m_autoField) {
        return false;
    }
    Value converted = convert(field, v);
    // Fast path: the field keys no index and affects neither link, sort nor filter, so the record
    // cannot move.
    if (!m_fieldIndexed[field] && !m_affectsView[field]) {
        // The common case of the hot loops: no index, order or filter to keep.
        record(id)[field] = std::move(converted);
        // rowChanged is sent only if anything ever connected to it (see connectNotify).
        if (sendsRowSignals() && m_rowChangedListened) {
            const int row = rowOf(id);
            if (row >= 0) {
                emit rowChanged(row);
            }
        }
        emit recordChanged(id);
        return true;
    }
    // Slow path, in the same order as post: take the record out of the indexes, write, put it
    // back, then place it in the view.
    const int oldRow = rowOf(id);
    indexRemove(id);
    record(id)[field] = std::move(converted);
    indexInsert(id);
    afterRecordChange(id, oldRow);
    emit recordChanged(id);
    return true;
}

bool TMemTable::addCurrencyAt(RecId id, int field, Currency amount) {
    // Only Amount fields can be added to. Going through setValueAt keeps indexes and view right
    // when the field is a key or sort field.
    if (!isAlive(id) || field < 0 || field >= fieldCount() ||
        m_fields[field].type != FieldType::Amount) {
        return false;
    }
    return setValueAt(id, field, Value(values::currencyOf(valueAt(id, field)) + amount));
}

bool TMemTable::deleteAt(RecId id) {
    if (!isAlive(id)) {
        return false;
    }
    // A pending edit of this very record is dropped; other pending edits stay.
    if (m_state == State::Edit && m_editId == id) {
        cancel();
    }
    const int row = rowOf(id);
    indexRemove(id);
    // The slot is emptied and marked dead but kept, so later ids keep their positions.
    std::fill(record(id), record(id) + m_fields.size(), Value());
    m_alive[id] = 0;
    --m_liveCount;
    if (row >= 0) {
        removeFromView(row);
    }
    emit recordChanged(id);
    return true;
}

// Asking Qt whether rowChanged has receivers costs more than the rest of a
// direct edit, so the table remembers that it ever had one. (Qt holds a lock
// while notifying, so the answer cannot be asked again on a disconnect.)
void TMemTable::connectNotify(const QMetaMethod& signal) {
    // The flag is never reset, so a disconnect still leaves rowChanged being sent.
    if (signal == QMetaMethod::fromSignal(&TMemTable::rowChanged)) {
        m_rowChangedListened = true;
    }
}

// --- display updates ----------------------------------------------------------------

void TMemTable::disableControls() {
    // Calls nest. Only the counter changes here; the last enableControls sends the reset pair.
    ++m_disabled;
}

void TMemTable::enableControls() {
    // An enable without a matching disable is ignored.
    if (m_disabled == 0) {
        return;
    }
    if (--m_disabled == 0) {
        // Views reload everything once, as after a rebuild.
        emit aboutToReset();
        emit resetDone();
    }
}

} // namespace arvelo::ui
