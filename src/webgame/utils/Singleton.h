#pragma once
// The one instance of a service class, reached through `getInstance()`: made on first use and
// dropped by `resetInstance()` (a new run, or a test's fresh platform), after which the next use
// makes one anew. A class with a private constructor befriends this base.
#include <memory>

namespace sudrovan {

template <class T>
class Singleton {
  public:
    static T& getInstance() {
        auto& s = slot();
        if (!s)
            s.reset(new T());
        return *s;
    }
    static void resetInstance() { slot().reset(); }

  protected:
    Singleton() = default;
    // Empty before the first use and after a reset.
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace sudrovan
