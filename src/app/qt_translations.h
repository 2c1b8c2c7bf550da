#pragma once

class QTranslator;

namespace arvelo::app {

// Loads Qt's own Czech texts (standard buttons, file and input dialogs, the
// search box) into the translator, whatever the process locale: the program's
// own texts are Czech, and an English "Cancel" beside them would not do.
// False when Qt's Czech translations (qt6-translations-l10n) are missing.
bool NacistCeskePrekladyQt(QTranslator& translator);

} // namespace arvelo::app
