#include <cstdio>

int main() {
    std::puts("Sudrovan");
    return 0;
}
