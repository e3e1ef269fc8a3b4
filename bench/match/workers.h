// Work spread over worker processes, each pinned to one CPU of the process's allowed set.
#pragma once
#include <functional>
#include <string>
#include <vector>

// The CPUs this process may run on, in increasing order.
std::vector<int> allowed_cpus();

// Runs task(i) for every i in [0, count) in `jobs` forked workers, each taking the next task
// when it is free, worker j pinned to the j-th allowed CPU; returns each task's text (one line, no
// newline) by index. done(finished) is called in this process as results come in. A worker
// that fails (an exception, a signal, a missing result) makes it throw std::runtime_error
// with the worker's message.
std::vector<std::string> run_in_workers(int count, int jobs, const std::function<std::string(int)>& task,
                                        const std::function<void(int)>& done = {});
