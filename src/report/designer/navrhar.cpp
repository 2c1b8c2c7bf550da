#include "report/designer/navrhar.h"

#include "report/designer/formular.h"
#include "report/designer/nova_predloha.h"
#include "report/run/beh.h"
#include "report/template/sestava.h"

namespace arvelo::report {

namespace {

// The waiting window of the opening, through the engine's information seam; it goes before any
// window of the designer is shown and at the latest when the opening ends.
class TCekani {
public:
    explicit TCekani(TInformace* informace) : informace_(informace) {
        if (informace_ == nullptr)
            return;
        informace_->Otevri(QStringLiteral("Pracuji..."),
                           QStringLiteral("Čekejte prosím,\npřipravuji editační modul..."),
                           QString(), false);
        informace_->ZpracujZpravy(); // drawn before the work starts
    }
    ~TCekani() { Zavri(); }
    TCekani(const TCekani&) = delete;
    TCekani& operator=(const TCekani&) = delete;
    void Zavri() {
        if (informace_ != nullptr)
            informace_->Zavri();
        informace_ = nullptr;
    }

private:
    TInformace* informace_;
};

} // namespace

TSestError TNavrharSestav::Edit(TSestava& sestava, const TUmisteni& umisteni) {
    TCekani cekani(operace_.Informace);
    // A template that cannot be loaded is not opened: the engine has said why, and a layout
    // read from nothing must never be saved over the file.
    if (sestava.LoadTemplate(true) != TSestError::seOK)
        return TSestError::seNotDone;
    TNavrhSestavy model(sestava, TNastaveniEditoru::Nacti(sestava.IniFileName));
    model.Otevri();
    // An empty template starts with the wizard; cancelling it opens no designer.
    if (sestava.Predloha().isEmpty()) {
        cekani.Zavri();
        TDlgNovaSestava pruvodce(sestava, model.Nastaveni(), sestava.PlatneDialogy());
        operace_.Spust(pruvodce);
        switch (pruvodce.Vysledek()) {
        case TDlgNovaSestava::TVysledek::Navrhnout:
            model.NovaPredloha(pruvodce.Predloha(), true);
            break;
        case TDlgNovaSestava::TVysledek::Rucne:
            break;
        case TDlgNovaSestava::TVysledek::Storno:
            model.Zavri();
            return TSestError::seCancelled;
        }
    }
    model.PrvniZaznamPriOtevreni();
    TFormSestE okno(model, &operace_);
    if (!umisteni.obdelnik.isEmpty())
        okno.setGeometry(umisteni.obdelnik);
    if (umisteni.maximalni)
        okno.setWindowState(okno.windowState() | Qt::WindowMaximized);
    if (PredZobrazenim)
        PredZobrazenim(okno);
    cekani.Zavri();
    operace_.Spust(okno);
    model.Zavri();
    return TSestError::seCancelled;
}

} // namespace arvelo::report
