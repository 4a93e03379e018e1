#pragma once
// A scene that a host scene clip places as its child "mc": it tells its host "endOK" when the
// player has finished, and the host ends it with `distory` when the player leaves.
namespace sudrovan {

class ChildScene {
  public:
    static constexpr const char* END_OK = "endOK";
    virtual ~ChildScene() = default;
    virtual void distory() = 0;
};

}  // namespace sudrovan
