#pragma once

#include "report/preview/operace.h"

#include <functional>

namespace arvelo::report {

class TFormSestE;

// The designer a host connects to its print operations: Edit loads the template for
// designing, shows TFormSestE modally through the operations' window seam and returns 3.
class TNavrharSestav : public TNavrhar {
public:
    explicit TNavrharSestav(TOperaceSestavy& operace) : operace_(operace) {}

    TSestError Edit(TSestava& sestava, const TUmisteni& umisteni) override;

    // Called with the window before it is shown (tests script it, pictures are taken).
    std::function<void(TFormSestE&)> PredZobrazenim;

private:
    TOperaceSestavy& operace_;
};

} // namespace arvelo::report
