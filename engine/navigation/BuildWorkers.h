#pragma once
// Internal to engine/navigation: the threads that run asynchronous navigation
// builds. A small fixed pool of joinable threads takes builds in request order;
// each build carries a stop token that RunBuild checks between its stages, so a
// build that a newer one supersedes, or one still queued at shutdown, ends early
// instead of running to completion. The destructor stops every build and joins.

#include "engine/navigation/RecastBuild.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace fp::nav {

class BuildWorkers {
public:
  // Starts up to `threads` workers; fewer (even none) when the system refuses.
  explicit BuildWorkers(unsigned threads);
  ~BuildWorkers();
  BuildWorkers(const BuildWorkers&) = delete;
  BuildWorkers& operator=(const BuildWorkers&) = delete;

  // Queues a build. With no worker running, the build runs here, now, so that
  // its operation still completes.
  std::future<BuildOutput> Submit(std::shared_ptr<const BuildInput> input, std::stop_token stop);
  size_t threadCount() const { return threads_.size(); }

private:
  struct Job {
    std::shared_ptr<const BuildInput> input;
    std::stop_token stop;
    std::promise<BuildOutput> result;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool quitting_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace fp::nav
