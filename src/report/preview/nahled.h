#pragma once

#include "report/preview/operace.h"

#include <QDialog>
#include <array>

class QLabel;
class QScrollArea;
class QToolButton;

namespace arvelo::report {

// "Prohlížení sestavy před tiskem": the pages of a run, one at a time at a zoom step, with
// paging, printing of the shown pages and saving them in every output format.
class TFormSestP final : public QDialog {
    Q_OBJECT
public:
    static constexpr std::array<int, 11> kZoomy = {32, 40, 50, 64, 75, 83, 100, 120, 150, 200, 300};

    TFormSestP(TOperaceSestavy& operace, TSestVystup& vystup, const TUmisteni& umisteni,
               QWidget* parent = nullptr);

    // 1 closed ("Zavřít náhled", or Esc without the designer action), 0 back to the designer
    // ("Oprava předlohy..." or the window's close box).
    int Vysledek() const { return vysledek_; }

    int Zoom() const { return zoom_; }
    // A zoom that is not one of the steps takes the nearest step.
    void NastavZoom(int zoom);
    int Strana() const { return strana_; } // 1-based
    int PocetStran() const { return v_.PocetStran(); }
    // Clamped to 1 - page count.
    void ZobrazStranu(int strana);
    void PrvniStrana() { ZobrazStranu(1); }
    void PredchoziStrana() { ZobrazStranu(strana_ - 1); }
    void DalsiStrana() { ZobrazStranu(strana_ + 1); }
    void PosledniStrana() { ZobrazStranu(PocetStran()); }
    // "Zobrazit stránku ...": asks "Stránka číslo:".
    void VyberStranky();
    // "Tisk náhledu...".
    void TiskNahledu();
    // "Uložit do souboru".
    void UlozText();
    void UlozRtf();
    void UlozMetafile(bool vse);
    void UlozHtml(bool vse);
    void UlozPdf();
    void UlozSvg();
    // "Oprava předlohy...".
    void OpravaPredlohy();
    void Zavrit();

    // The page box as shown (paper x zoom / 100 pixels).
    QImage ObrazStrany() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* Tlacitko(const QString& nazev, const QString& text, const QString& napoveda);
    void Prekresli();
    // The save dialog "Výběr souboru"; the chosen name lower-cased, empty on cancel.
    QString VyberSouboru(const QString& filtr);
    void Zapis(TSestError vysledek);

    TOperaceSestavy& op_;
    TSestVystup& v_;
    TUmisteni umisteni_;
    int zoom_ = 100;
    int strana_ = 1;
    int vysledek_ = 0;
    std::array<QToolButton*, kZoomy.size()> zoomy_{};
    QLabel* lblStrana_;
    QLabel* lblCelkem_;
    QLabel* stranka_;
    QScrollArea* posuv_;
    QToolButton* btnOprava_;
    QToolButton* btnZavrit_;
    QToolButton* btnVlastni_;
};

} // namespace arvelo::report
