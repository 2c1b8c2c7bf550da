#pragma once

#include "report/designer/historie.h"
#include "report/model/prvek.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace arvelo::report {

class TKolbraReportElement;
class TSestavaTyp;

// Which elements a panel's change goes to, and the change itself.
using TPatriPrvek = std::function<bool(const TKolbraReportElement&)>;
using TZmenaPrvku = std::function<void(TKolbraReportElement&)>;

// The property panels above the paper for the text kinds, the graphic kinds, pictures, memo
// fields and drawing areas: the page for the focused element's kind is shown. A change goes,
// through zmen with its undo label, to the focused element and to every selected element the
// panel's kind test accepts. The font dialog runs through spust (the window seam).
class TPanelPrvku : public QWidget {
public:
    using TZmen = std::function<void(TZmena, const TPatriPrvek&, const TZmenaPrvku&)>;
    TPanelPrvku(TZmen zmen, std::function<bool(QDialog&)> spust, QWidget* parent = nullptr);

    // Shows the page for the element (none for other kinds or without one) with its values.
    void Nacti(const TKolbraReportElement* prvek, const TSestavaTyp& sestava);

    // Kind tests of the pages.
    static bool JeText(const TKolbraReportElement& e);  // kinds 1-6, memo fields excepted
    static bool JePopis(const TKolbraReportElement& e); // kind 1
    static bool JeUsecka(const TKolbraReportElement& e);
    static bool JeTvar(const TKolbraReportElement& e); // kinds 8-10
    static bool JeObrazek(const TKolbraReportElement& e);
    static bool JeMemo(const TKolbraReportElement& e);
    static bool JePlocha(const TKolbraReportElement& e);

    QStackedWidget* pages = nullptr;
    QWidget* pnlPrazdny = nullptr;
    // Text kinds
    QWidget* pnlText = nullptr;
    QPushButton* btnPismo = nullptr;
    std::array<QToolButton*, 4> btnRamecek{}; // Flags bits 0-3
    QToolButton* btnVlevo = nullptr;
    QToolButton* btnVpravo = nullptr;
    QToolButton* btnUprostred = nullptr;
    QLineEdit* edtText = nullptr; // kind 1 only
    // Line
    QWidget* pnlUsecka = nullptr;
    std::array<QToolButton*, 7> btnCara{}; // Flags bits 0-6
    QComboBox* cbxBarvaCary = nullptr;
    QSpinBox* edtSirkaCary = nullptr;
    QComboBox* cbxStylCary = nullptr;
    // Rectangles and ellipses
    QWidget* pnlTvar = nullptr;
    QComboBox* cbxBarvaVyplne = nullptr;
    QComboBox* cbxVypln = nullptr;
    QComboBox* cbxBarvaOkraje = nullptr;
    QSpinBox* edtSirkaOkraje = nullptr;
    // Picture
    QWidget* pnlObrazek = nullptr;
    QComboBox* cbxSoubor = nullptr;
    QCheckBox* chckPodleOkna = nullptr;
    QCheckBox* chckZachovatPomer = nullptr;
    QCheckBox* chckPovolitZmenu = nullptr;
    // Memo fields
    QWidget* pnlMemo = nullptr;
    std::array<QToolButton*, 4> btnOkraj{}; // Flags bits 0-3
    QCheckBox* chckDoBloku = nullptr;
    QCheckBox* chckPromennaVyska = nullptr;
    // Drawing area
    QWidget* pnlPlocha = nullptr;
    QSpinBox* edtIndex = nullptr;
    QSpinBox* edtZoom = nullptr;

private:
    void Zmen(const TPatriPrvek& patri, const TZmenaPrvku& zmena,
              TZmena popis = TZmena::NastaveniPrvku);
    void ZvolPismo();
    void Zarovnej(int zarovnani);

    TZmen zmen_;
    std::function<bool(QDialog&)> spust_;
    TPismoPrvku pismo_; // the focused text element's font, offered by the font dialog
    QString text_;      // the focused label's text as loaded
    const TSestavaTyp* sestava_ = nullptr;
    bool plnim_ = false;
};

} // namespace arvelo::report
