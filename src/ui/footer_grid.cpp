/*
 * Builds a read-only grid with a footer row under it and a narrow row-indicator column.
 * TGridSPatickou stacks a QTableView over a TPaticka in a vertical layout with no margins or
 * spacing. Its setters store the footer texts and styles by model column, in vectors that grow on
 * demand. The footer repaints whenever the grid's header resizes, moves or re-lays out its
 * sections, or the grid scrolls sideways. It then paints each visible section at the section's
 * current position on screen. TIndikator replaces the grid's vertical header and draws an arrow at
 * the current row.
 */
#include "ui/footer_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

namespace arvelo::ui {

// The footer row: one cell per visible section of the grid's header, painted
// where the section lies on screen.
class TPaticka final : public QWidget {
public:
    explicit TPaticka(QTableView* grid, QWidget* parent) : QWidget(parent), m_grid(grid) {
        setObjectName(QStringLiteral("paticka"));
        // One text line plus four pixels above and below.
        setFixedHeight(fontMetrics().height() + 8);
        QHeaderView* h = grid->horizontalHeader();
        // Without these connections the footer would keep its old cell positions after a column is
        // resized, dragged to a new place or scrolled sideways, until some other event repainted
        // it.
        connect(h, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
        connect(h, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
        connect(h, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                qOverload<>(&QWidget::update));
    }

    // A default TStyl has invalid colours, so paintEvent falls back to the button background and
    // ButtonText, with the text right-aligned.
    struct TStyl {
        QColor text;
        QColor pozadi;
        Qt::Alignment zarovnani = Qt::AlignRight;
    };
    // Both vectors are indexed by logical (model) column, not by shown position, so moving a
    // column moves its footer cell with it.
    std::vector<QString> texty;
    std::vector<TStyl> styly;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        const QHeaderView* h = m_grid->horizontalHeader();
        // Cells start where the grid's viewport starts (after the row header).
        const int x0 = m_grid->x() + m_grid->viewport()->mapTo(m_grid, QPoint(0, 0)).x() - x();
        // Cells scrolled partly off the left edge would otherwise paint into the strip under the
        // row indicator.
        p.setClipRect(QRect(x0, 0, m_grid->viewport()->width(), height()));
        p.setPen(palette().color(QPalette::Mid));
        // The loop walks shown positions and maps each one to its logical column, which indexes
        // texty and styly.
        for (int v = 0; v < h->count(); ++v) {
            const int sloupec = h->logicalIndex(v);
            if (h->isSectionHidden(sloupec)) {
                continue;
            }
            // sectionViewportPosition already subtracts the horizontal scroll, so it is negative
            // for a column scrolled off to the left.
            const QRect bunka(x0 + h->sectionViewportPosition(sloupec), 0, h->sectionSize(sloupec),
                              height());
            // Columns past the end of styly get the header look.
            const TStyl styl =
                std::size_t(sloupec) < styly.size() ? styly[std::size_t(sloupec)] : TStyl();
            if (styl.pozadi.isValid()) {
                p.fillRect(bunka, styl.pozadi);
            }
            // The pen is set again for every cell, because the previous cell may have left its
            // text colour in it.
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(bunka.topRight(), bunka.bottomRight());
            if (std::size_t(sloupec) < texty.size() && !texty[std::size_t(sloupec)].isEmpty()) {
                p.setPen(styl.text.isValid() ? styl.text : palette().color(QPalette::ButtonText));
                // A 3-pixel inset on each side keeps the text off the separator lines.
                p.drawText(bunka.adjusted(3, 0, -3, 0), styl.zarovnani | Qt::AlignVCenter,
                           texty[std::size_t(sloupec)]);
            }
        }
        // The top border runs across the whole footer, including the part under the row indicator,
        // so clipping is switched off first.
        p.setClipping(false);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(rect().topLeft(), rect().topRight());
    }

private:
    QTableView* m_grid;
};

// The row indicator column: a mark at the current row, no numbers.
class TIndikator final : public QHeaderView {
public:
    // Clicks on this column do not select rows; the fixed 14 pixels are what paintEvent's example
    // offset assumes.
    explicit TIndikator(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        setSectionsClickable(false);
        setFixedWidth(14);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        painter->fillRect(rect, palette().color(QPalette::Button));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->drawLine(rect.topRight(), rect.bottomRight());
        // logicalIndex is the row number here; with no selection model no arrow is drawn.
        if (selectionModel() && selectionModel()->currentIndex().row() == logicalIndex) {
            const QPoint c = rect.center();
            // A right-pointing triangle, 4 pixels wide and 8 tall, centred in the section.
            const QPolygon sipka({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()),
                                  QPoint(c.x() - 2, c.y() + 4)});
            painter->setBrush(palette().color(QPalette::ButtonText));
            painter->setPen(Qt::NoPen);
            painter->drawPolygon(sipka);
        }
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QHeaderView::currentChanged(current, previous);
        // The whole viewport is repainted so that the arrow is erased from the old row as well as
        // drawn at the new one.
        viewport()->update();
    }
};

// The grid gets stretch 1 in the layout, so it takes all the height the fixed-height footer
// leaves.
TGridSPatickou::TGridSPatickou(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_grid = new QTableView(this);
    // Read-only, whole-row, one-row selection.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setVerticalHeader(new TIndikator(m_grid));
    // The row height is set after TIndikator is installed, so it applies to the header that is
    // actually used.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Users may drag columns; the footer follows through the sectionMoved connection.
    m_grid->horizontalHeader()->setSectionsMovable(true);
    // The footer is created after the grid's header is final, since its constructor connects to
    // that header.
    m_paticka = new TPaticka(m_grid, this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_paticka);
}

// A negative column is ignored. Otherwise texty grows to column + 1 with empty texts; for example,
// setting column 5 on an empty footer leaves six entries, five of them empty.
void TGridSPatickou::setFooterText(int column, const QString& text) {
    if (column < 0) {
        return;
    }
    if (std::size_t(column) >= m_paticka->texty.size()) {
        m_paticka->texty.resize(std::size_t(column) + 1);
    }
    m_paticka->texty[std::size_t(column)] = text;
    m_paticka->update();
}

// Columns never set, or negative, read as an empty string.
QString TGridSPatickou::footerText(int column) const {
    return column >= 0 && std::size_t(column) < m_paticka->texty.size()
               ? m_paticka->texty[std::size_t(column)]
               : QString();
}

// Same rules as setFooterText; styly grows with default styles, which keep the header look.
void TGridSPatickou::setFooterStyle(int column, const QColor& text, const QColor& background,
                                    Qt::Alignment alignment) {
    if (column < 0) {
        return;
    }
    if (std::size_t(column) >= m_paticka->styly.size()) {
        m_paticka->styly.resize(std::size_t(column) + 1);
    }
    m_paticka->styly[std::size_t(column)] = {text, background, alignment};
    m_paticka->update();
}

QWidget* TGridSPatickou::footer() const {
    return m_paticka;
}

} // namespace arvelo::ui
