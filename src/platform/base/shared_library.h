#pragma once

namespace tresk {

/// A system library that the game opens when it first needs it. Each library linked to the program
/// is bound, with every library it brings, before the game starts; one that only some screens or
/// devices use is cheaper opened here. Where the file is missing, nothing is loaded and every
/// function bound from it is null. The library stays loaded until the program ends.
class SharedLibrary {
 public:
  /// By the name of its file, with the version of its interface: "libcurl.so.4".
  explicit SharedLibrary(const char* file);

  bool IsLoaded() const { return handle_ != nullptr; }

  /// Sets `function` to the library's function of that name, typed as its declaration says:
  /// `library.Bind(open, "Mix_OpenAudio")` with `decltype(&Mix_OpenAudio) open`. False if absent.
  template <class Function>
  bool Bind(Function*& function, const char* name) const {
    function = reinterpret_cast<Function*>(Find(name));
    return function != nullptr;
  }

 private:
  void* Find(const char* name) const;

  void* handle_ = nullptr;
};

}  // namespace tresk
