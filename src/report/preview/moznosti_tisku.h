#pragma once

#include "report/render/vystup.h"

#include <QDialog>
#include <algorithm>
#include <optional>

class QCheckBox;
class QLabel;
class QPrinter;
class QRadioButton;

namespace arvelo::report {

class TOperaceSestavy;

// "Kolbra - možnosti tisku": how a page larger than the printer's goes on paper — cut off,
// scaled down, or spread over several sheets — with the printer's page optionally turned.
class TFormKolbraReportZoom final : public QDialog {
    Q_OBJECT
public:
    // Sizes in 1/100 in; the margins are the template's.
    TFormKolbraReportZoom(int papirSirka, int papirVyska, int tiskarnaSirka, int tiskarnaVyska,
                          int levy, int pravy, int horni, int dolni, QWidget* parent = nullptr);

    void NastavVolbu(TVolbaTisku volba);
    TVolbaTisku Volba() const;
    // Swaps the printer page's width and height and recomputes ("Otočit médium v tiskárně").
    void Otocit(bool otocit);
    // The printer page after "Tiskárna..." changed it.
    void NastavTiskarnu(int sirka, int vyska);
    TListyTisku Listy() const { return listy_; }
    int TiskarnaSirka() const { return tiskarnaSirka_; }
    int TiskarnaVyska() const { return tiskarnaVyska_; }
    bool Otoceno() const { return otoceno_; }
    // How far the next sheet reaches on: the printer page less the margins.
    int KrokSirka() const { return std::max(1, tiskarnaSirka_ - levy_ - pravy_); }
    int KrokVyska() const { return std::max(1, tiskarnaVyska_ - horni_ - dolni_); }

    // Called by "Tiskárna..."; empty leaves the button without effect.
    std::function<void()> OnTiskarna;

private:
    void Prepocitej();

    int papirSirka_, papirVyska_;
    int tiskarnaSirka_, tiskarnaVyska_;
    int levy_, pravy_, horni_, dolni_;
    bool otoceno_ = false;
    TListyTisku listy_;
    QLabel* lblPapir_;
    QLabel* lblTiskarna_;
    QLabel* lblZoom_;
    QLabel* lblListy_;
    QWidget* nacrt_;
    QRadioButton* rbOriznout_;
    QRadioButton* rbZmensit_;
    QRadioButton* rbViceListu_;
    QCheckBox* chckOtocit_;
};

// Shows the window for a printer and gives the sheets and zoom, nothing on "Storno". Turning
// the page in the window turns the printer's orientation.
std::optional<TListyTisku> VyberMoznostiTisku(TOperaceSestavy& operace, QPrinter& printer,
                                              int papirSirka, int papirVyska, int tiskarnaSirka,
                                              int tiskarnaVyska);

} // namespace arvelo::report
