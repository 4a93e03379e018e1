#pragma once
// Hands the run's stage to the services with one instance that are no node of its tree (the
// sounds, the store, the cursor, the market, the privacy window, the portal): they reach the
// platform, the clock and the random source through it from then on.
namespace rt {
class Stage;
}

namespace sudrovan {

void handStageToServices(rt::Stage& stage);

}  // namespace sudrovan
