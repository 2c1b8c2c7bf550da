/*
 * Adapts a TMemTable to Qt's flat table model: each model row is a table row and each model column
 * is a field chosen by resolveColumns, with m_columns and m_fieldOf kept as parallel vectors that
 * are rebuilt together. The constructor turns the table's reset, insert, remove and change signals
 * into the model's begin/end notifications and keeps its own row count in m_rows. rowCount
 * therefore reports what views have been told, not the table's live count. data() maps a row to a
 * record through idAtRow and a column to a field through m_fieldOf, then formats the value by
 * field type and m_locale; sort hands the work to the table's sortBy.
 */
#include "ui/mem_table_model.h"

#include "host/day_date.h"

namespace arvelo::ui {

TMemTableModel::TMemTableModel(TMemTable* table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table) {
    // Runs before the null check; without a table it leaves both column vectors empty, so the
    // model reports zero columns.
    resolveColumns();
    if (!table) {
        return;
    }
    // A table whose controls are disabled starts with no rows shown; the next resetDone sets the
    // real count.
    m_rows = table->controlsDisabled() ? 0 : table->recordCount();
    // m_resetting pairs the reset calls. Only the first aboutToReset opens a model reset, and
    // resetDone closes one only if it is open, so a repeated aboutToReset or a lone resetDone
    // never unbalances begin/endResetModel.
    connect(table, &TMemTable::aboutToReset, this, [this]() {
        if (!m_resetting) {
            m_resetting = true;
            beginResetModel();
        }
    });
    connect(table, &TMemTable::resetDone, this, [this]() {
        // The fields may have changed with the table's structure.
        resolveColumns();
        m_rows = m_table ? m_table->recordCount() : 0;
        if (m_resetting) {
            m_resetting = false;
            endResetModel();
        }
    });
    // Each insert or remove covers one row. m_rows changes between the begin and end calls, so
    // rowCount agrees with the new size when Qt finishes the change.
    connect(table, &TMemTable::rowAboutToBeInserted, this,
            [this](int row) { beginInsertRows(QModelIndex(), row, row); });
    connect(table, &TMemTable::rowInserted, this, [this](int) {
        ++m_rows;
        endInsertRows();
    });
    connect(table, &TMemTable::rowAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows(QModelIndex(), row, row); });
    connect(table, &TMemTable::rowRemoved, this, [this](int) {
        --m_rows;
        endRemoveRows();
    });
    connect(table, &TMemTable::rowChanged, this, [this](int row) {
        // Changes to rows the model has not announced are dropped. An empty column list would make
        // index(row, -1) invalid.
        if (row < m_rows && !m_columns.empty()) {
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
        }
    });
    connect(table, &TMemTable::currentChanged, this, [this]() {
        if (m_table && !m_table->controlsDisabled()) {
            emit currentRowChanged(currentRow());
        }
    });
    // A second slot on resetDone. Qt calls slots in the order they were connected, so this runs
    // after the reset above has ended and reports the row against the new row count.
    connect(table, &TMemTable::resetDone, this, [this]() { emit currentRowChanged(currentRow()); });
    // The model empties its rows and columns inside a reset, so views drop every index into the
    // destroyed table.
    connect(table, &QObject::destroyed, this, [this]() {
        beginResetModel();
        m_rows = 0;
        m_columns.clear();
        m_fieldOf.clear();
        endResetModel();
    });
}

// A full reset is needed because the number of columns may change.
void TMemTableModel::setColumns(std::vector<TMemColumn> columns) {
    beginResetModel();
    m_requested = std::move(columns);
    resolveColumns();
    endResetModel();
}

// Only the formatting changes, so one dataChanged over the whole grid is enough. With no rows or
// no columns the corner index would be invalid, so no signal is sent.
void TMemTableModel::setLocale(const QLocale& locale) {
    m_locale = locale;
    if (m_rows > 0 && !m_columns.empty()) {
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
    }
}

// With no requested columns there is one column per table field, built from the field's name.
// Otherwise the requested columns are kept in order and those naming no field are dropped.
// Example: requested a, zz, b against a table with fields a and b gives two columns, and m_fieldOf
// holds the indexes of a and b.
void TMemTableModel::resolveColumns() {
    m_columns.clear();
    m_fieldOf.clear();
    if (!m_table) {
        return;
    }
    if (m_requested.empty()) {
        for (const TMemField& f : m_table->fields()) {
            m_columns.push_back({f.name, f.name, {}, 2});
            m_fieldOf.push_back(m_table->fieldIndex(f.name));
        }
        return;
    }
    // Columns of fields the table does not have are left out.
    for (TMemColumn c : m_requested) {
        const int f = m_table->fieldIndex(c.field);
        if (f < 0) {
            continue;
        }
        if (c.title.isEmpty()) {
            c.title = m_table->fields()[f].name;
        }
        m_columns.push_back(c);
        m_fieldOf.push_back(f);
    }
}

// Returns -1 for a column outside the resolved list.
int TMemTableModel::fieldOfColumn(int column) const {
    return (column >= 0 && column < int(m_fieldOf.size())) ? m_fieldOf[column] : -1;
}

// A flat table: any valid parent has no children.
int TMemTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int TMemTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

// A null Integer, Amount or Float shows as empty text, and a Date of day 0 shows empty. decimals
// comes from the column and applies only to Amount and Float. A Boolean shows one of two fixed
// words.
QString TMemTableModel::displayText(const Value& v, const TMemField& field, int decimals) const {
    switch (field.type) {
    case FieldType::Text:
        return v.toString();
    case FieldType::Integer:
        return v.isNull() ? QString() : m_locale.toString(qlonglong(v.toInt()));
    case FieldType::Amount:
        return v.isNull() ? QString() : v.toCurrency().format(decimals, m_locale);
    case FieldType::Float:
        return v.isNull() ? QString() : m_locale.toString(v.toDouble(), 'f', decimals);
    case FieldType::Date: {
        const double d = v.toDate();
        return d == 0.0 ? QString() : m_locale.toString(daydate::toDate(d), QLocale::ShortFormat);
    }
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("Ano") : QStringLiteral("Ne");
    }
    return {};
}

namespace {
// The EditRole value keeps the stored type. An empty variant gives an invalid QVariant, and a date
// gives its day count.
QVariant rawValue(const Value& v) {
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, QString>) {
                return x;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return QVariant::fromValue(qlonglong(x));
            } else if constexpr (std::is_same_v<T, Currency>) {
                // Exact decimal text: a double would lose cents of large amounts.
                return x.toPlainString();
            } else if constexpr (std::is_same_v<T, host::DateValue>) {
                return x.days;
            } else {
                return x; // bool, double
            }
        },
        v.storage());
}
} // namespace

// Rows are bounded by m_rows rather than the table, so a view never asks past what it was told.
QVariant TMemTableModel::data(const QModelIndex& index, int role) const {
    if (!m_table || !index.isValid() || index.row() >= m_rows ||
        index.column() >= int(m_columns.size())) {
        return {};
    }
    // While the table's updates are suspended its view may be shorter than
    // the rows the model still shows.
    const RecId id = m_table->idAtRow(index.row());
    const int f = m_fieldOf[index.column()];
    if (f >= m_table->fieldCount()) {
        return {}; // the table's fields were replaced while its updates were suspended
    }
    const TMemField& field = m_table->fields()[f];
    const TMemColumn& column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // A row with no record id shows as empty text rather than failing.
        return id == NoRecord ? QString()
                              : displayText(m_table->valueAt(id, f), field, column.decimals);
    case Qt::EditRole:
        return id == NoRecord ? QVariant() : rawValue(m_table->valueAt(id, f));
    case Qt::TextAlignmentRole: {
        // A column's own alignment wins when set. Otherwise numeric fields align right and all
        // others left, both vertically centred.
        if (column.alignment) {
            return QVariant::fromValue(column.alignment);
        }
        const bool number = field.type == FieldType::Integer || field.type == FieldType::Amount ||
                            field.type == FieldType::Float;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant TMemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        return (section >= 0 && section < int(m_columns.size()))
                   ? QVariant(m_columns[section].title)
                   : QVariant();
    }
    // Vertical headers number rows from 1, so section 0 shows 1.
    return section + 1;
}

void TMemTableModel::sort(int column, Qt::SortOrder order) {
    // An unknown column gives -1 and nothing is sorted. Otherwise the table sorts by the field's
    // name, descending for Qt::DescendingOrder.
    const int f = fieldOfColumn(column);
    if (m_table && f >= 0) {
        m_table->sortBy(m_table->fields()[f].name, order == Qt::DescendingOrder);
    }
}

int TMemTableModel::currentRow() const {
    // recNo counts from 1, so recNo 1 is row 0. A recNo of 0, or no table, gives -1.
    return m_table ? m_table->recNo() - 1 : -1;
}

} // namespace arvelo::ui
