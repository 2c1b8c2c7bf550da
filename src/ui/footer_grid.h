#pragma once

#include <QColor>
#include <QTableView>
#include <QWidget>
#include <vector>

namespace arvelo::ui {

class TPaticka;

// A read-only grid with a footer row under its columns (totals of the
// movements, the group table, the comparison). The footer follows the
// columns' widths, order, visibility and horizontal scrolling.
class TGridSPatickou final : public QWidget {
    Q_OBJECT
public:
    explicit TGridSPatickou(QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    // The footer text under a model column, right-aligned; empty clears it.
    void setFooterText(int column, const QString& text);
    QString footerText(int column) const;
    // The colours and alignment of a footer cell (the group table's coloured
    // totals); by default the cell looks like a header, its text right-aligned.
    void setFooterStyle(int column, const QColor& text, const QColor& background,
                        Qt::Alignment alignment = Qt::AlignRight);
    // The footer row as the user sees it: the texts of the visible columns in
    // their shown order (tests and screenshots).
    QWidget* footer() const;

private:
    QTableView* m_grid;
    TPaticka* m_paticka;
};

} // namespace arvelo::ui
