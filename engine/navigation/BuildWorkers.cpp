#include "engine/navigation/BuildWorkers.h"

#include <system_error>

namespace fp::nav {

BuildWorkers::BuildWorkers(unsigned threads) {
  for (unsigned i = 0; i < threads; ++i) {
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // as many as the system gives; Submit copes with none
    }
  }
}

BuildWorkers::~BuildWorkers() {
  std::deque<Job> left;
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
    left.swap(queue_);
  }
  wake_.notify_all();
  for (Job& j : left) j.result.set_value(Cancelled());
  // Running builds see their stop tokens (requested by the owner before this)
  // at their next stage and return.
  for (std::thread& t : threads_) t.join();
}

std::future<BuildOutput> BuildWorkers::Submit(std::shared_ptr<const BuildInput> input, std::stop_token stop) {
  Job job{std::move(input), std::move(stop), {}};
  std::future<BuildOutput> f = job.result.get_future();
  if (threads_.empty()) {
    job.result.set_value(RunBuild(*job.input, job.stop));
    return f;
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
  return f;
}

void BuildWorkers::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return quitting_ || !queue_.empty(); });
      if (queue_.empty()) return;  // quitting
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job.result.set_value(RunBuild(*job.input, job.stop));
  }
}

}  // namespace fp::nav
