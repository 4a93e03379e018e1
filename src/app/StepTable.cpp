/*
 * Builds the list of factories from which the game's steps are made; nothing is constructed until
 * an entry is called, and each call gives a new step that the caller owns.
 */
#include "app/StepTable.h"

#include "steps/GameStep1.h"
#include "steps/GameStep10.h"
#include "steps/GameStep11.h"
#include "steps/GameStep12.h"
#include "steps/GameStep13.h"
#include "steps/GameStep14.h"
#include "steps/GameStep2.h"
#include "steps/GameStep3.h"
#include "steps/GameStep4.h"
#include "steps/GameStep5.h"
#include "steps/GameStep6.h"
#include "steps/GameStep7.h"
#include "steps/GameStep8.h"
#include "steps/GameStep9.h"
#include "steps/HomeGameStep.h"

namespace sudrovan {

namespace {
template <class Step>
std::unique_ptr<IGameStep> make() {
    return std::make_unique<Step>();
}
}  // namespace

std::vector<std::function<std::unique_ptr<IGameStep>()>> makeStepTable() {
    // The position is the step number: index 0 makes the home step, index 14 makes GameStep14. The
    // includes above are sorted as text, so their order must not be copied here.
    return {make<HomeGameStep>, make<GameStep1>,  make<GameStep2>,  make<GameStep3>,
            make<GameStep4>,    make<GameStep5>,  make<GameStep6>,  make<GameStep7>,
            make<GameStep8>,    make<GameStep9>,  make<GameStep10>, make<GameStep11>,
            make<GameStep12>,   make<GameStep13>, make<GameStep14>};
}

}  // namespace sudrovan
