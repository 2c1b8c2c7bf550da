#include "report/designer/navrhar.h"

#include "report/designer/formular.h"
#include "report/designer/nova_predloha.h"
#include "report/template/sestava.h"

namespace arvelo::report {

TSestError TNavrharSestav::Edit(TSestava& sestava, const TUmisteni& umisteni) {
    // A template that cannot be loaded is not opened: the engine has said why, and a layout
    // read from nothing must never be saved over the file.
    if (sestava.LoadTemplate(true) != TSestError::seOK)
        return TSestError::seNotDone;
    TNavrhSestavy model(sestava, TNastaveniEditoru::Nacti(sestava.IniFileName));
    model.Otevri();
    // An empty template starts with the wizard; cancelling it opens no designer.
    if (sestava.Predloha().isEmpty()) {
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
    operace_.Spust(okno);
    model.Zavri();
    return TSestError::seCancelled;
}

} // namespace arvelo::report
