#pragma once

#include "documents/source_document.h"
#include "ui/mem_table.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QFrame;

namespace arvelo::app {
class THlavniData;
}
namespace arvelo::ui {
class TMemTableModel;
}

namespace arvelo::documents {

// The source document view: header, partner, dates, symbols, VAT breakdown
// and the document's lines, read-only. One window serves every register;
// each document gets a window of its own, laid out from the design.
class TfrmZdrojDoklad final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZdrojDoklad(app::THlavniData& data, QWidget* parent = nullptr);
    ~TfrmZdrojDoklad() override;

    // Reads the document and fills the window; the lookup's result (0 or -1,
    // its message already shown).
    int Nacist(const QString& rokCislo, const QString& zdroj, int zRadek);

    // "Texty": the texts window, modal, through the prompt seam.
    void Texty();

    const TZDoklad& Doklad() const { return m_doklad; }
    ui::TMemTable& mtPolozky() { return m_polozky; }
    QTableView* grPolozky() const { return m_grid; }
    // The grid column of a mtPolozky field, -1 when the grid has none.
    int SloupecPole(const QString& pole) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QLineEdit* edit(const char* name);
    QLabel* label(const char* name, const QString& caption = {});
    void vyplnit(const QString& zdroj);
    void panelDPH();
    void pravidlaRegistru(const QString& zdroj);
    void skryt(const char* x);
    void sloupec(const char* pole, bool viditelny);

    app::THlavniData& m_data;
    TZDoklad m_doklad;
    ui::TMemTable m_polozky;
    ui::TMemTableModel* m_model;
    QTableView* m_grid;
    QPushButton* m_texty;
    QFrame* m_oddelovacTexty;
    QFrame* m_panItems;
    QPlainTextEdit* m_promenna2;
};

// Shows the source document behind a journal line (its year folder number,
// register code and record number) in a modal window parented to parent.
// 0 when the window was shown, -1 when the lookup failed (its message shown).
int ZobrazZdrojDoklad(app::THlavniData& data, QWidget* parent, const QString& rokCislo,
                      const QString& zdroj, int zRadek);

} // namespace arvelo::documents
