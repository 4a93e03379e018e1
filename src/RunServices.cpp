/*
 * Passes one stage reference in turn to six services through their static useStage calls; the
 * stage is only borrowed, so it has to outlive their use of it.
 */
#include "RunServices.h"

#include "app/Market.h"
#include "app/PrivacyPolicy.h"
#include "play/Service.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/ShareObjectManager.h"

namespace sudrovan {

void handStageToServices(rt::Stage& stage) {
    MusicController::useStage(stage);
    ShareObjectManager::useStage(stage);
    CursorManager::useStage(stage);
    Market::useStage(stage);
    PrivacyPolicy::useStage(stage);
    play::Service::useStage(stage);
}

}  // namespace sudrovan
