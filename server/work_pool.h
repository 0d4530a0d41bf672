#pragma once
// A fixed number of threads that run posted jobs in order. The HTTP front hands them the
// store's and the service's work, so that slow work never holds up reading and writing.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkPool {
 public:
  explicit WorkPool(int threads);
  ~WorkPool();  // finishes the job under way in each thread, drops the ones not started
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  void Post(std::function<void()> job);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
