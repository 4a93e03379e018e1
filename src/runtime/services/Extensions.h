#pragma once
// The native extensions of the running program (ad networks, rating prompt, cross-promotion,
// device capabilities), reached by game code through `Extensions::current()`. Non-owning: the
// program's start-up (or a test) owns each one and installs the set for its lifetime with a
// Scope; a missing extension counts as unsupported.
namespace rt {

class AdNetwork;
class SecondAdNetwork;
class RatingExtension;
class DeviceCapabilities;
class CrossPromotion;

struct Extensions {
    AdNetwork* ads = nullptr;
    SecondAdNetwork* secondAds = nullptr;
    RatingExtension* rating = nullptr;
    DeviceCapabilities* device = nullptr;
    CrossPromotion* promotion = nullptr;

    // The installed set, or null when none is.
    static Extensions* current();

    // Installs a set until destroyed; the one installed before comes back then.
    class Scope {
      public:
        explicit Scope(Extensions& extensions);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Extensions* m_previous;
    };
};

}  // namespace rt
