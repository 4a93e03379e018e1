// Plays a script with the game's pages served from 127.0.0.1: starts a local HTTP server that
// answers /privacy.html with the given file, runs the game with --privacy-url pointing at it and
// exits with the game's own exit code.
//   served_run GAME PAGE.html -- GAME-ARGS...
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/LocalHttpServer.h"

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 4 || std::string(argv[3]) != "--") {
        std::cerr << "usage: served_run GAME PAGE.html -- GAME-ARGS...\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "served_run: cannot read " << argv[2] << "\n";
        return 2;
    }
    std::ostringstream page;
    page << in.rdbuf();
    rt::testing::LocalHttpServer server;
    server.page("/privacy.html", page.str());

    std::vector<std::string> args{argv[1]};
    for (int i = 4; i < argc; ++i)
        args.emplace_back(argv[i]);
    args.emplace_back("--privacy-url");
    args.push_back(server.url("/privacy.html"));
    std::vector<char*> raw;
    for (auto& a : args)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, raw.data(), environ) != 0) {
        std::cerr << "served_run: cannot start " << argv[1] << "\n";
        return 2;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return 2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
