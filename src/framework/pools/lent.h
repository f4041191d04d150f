#pragma once

#include <memory>

#include "framework/pools/reuse_pool.h"

namespace kelmo {

template <class T>
struct GiveBack {
  void operator()(T* item) const { pool->ReleaseReusable(item); }

  ReusePool<T>* pool = nullptr;
};

// An item of a pool that goes back when it is let go. The pool must outlive it.
template <class T>
using Lent = std::unique_ptr<T, GiveBack<T>>;

template <class T>
Lent<T> Borrow(ReusePool<T>& pool) {
  return {pool.AcquireReusable(), {&pool}};
}

}  // namespace kelmo
