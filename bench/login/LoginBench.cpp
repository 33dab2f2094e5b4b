// The login's password check over a user file of 6 and 30 users, the last user logging in (the
// slowest case): the lines checked side by side as the login does, against one after another.
// Reads and writes no files: the stored fields are made in memory with the system's own hash.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shared/forms/Passwords.h"

namespace {

const std::vector<std::string>& Users(int n) {
    static std::vector<std::vector<std::string>> made(31);
    auto& v = made[static_cast<std::size_t>(n)];
    if (v.empty())
        for (int i = 0; i < n; ++i) v.push_back(shared::HashPassword("user" + std::to_string(i)));
    return v;
}

void SideBySide(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto& users = Users(n);
    const std::string last = "user" + std::to_string(n - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(shared::FirstMatchingPassword(users, last, shared::UserFileShift));
}

void OneAfterAnother(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto& users = Users(n);
    const std::string last = "user" + std::to_string(n - 1);
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < n && found < 0; ++i)
            if (shared::PasswordMatches(users[static_cast<std::size_t>(i)], last,
                                        shared::UserFileShift))
                found = i;
        benchmark::DoNotOptimize(found);
    }
}

}  // namespace

BENCHMARK(SideBySide)->Arg(6)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OneAfterAnother)->Arg(6)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
