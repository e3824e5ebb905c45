#pragma once

namespace tresk {

/// Games on stepped time that whoever steps them keeps on one clock against one server, one frame
/// each in turn. It tells each game, before a frame, whether another sent the server anything since
/// that game's last frame: a game told so asks the server for what that caused, and one that is not
/// may stay quiet until the moment that the server gave it last. Any thread may call these.
class SteppedCompany {
 public:
  /// From now on this game is told of what the others send.
  static void Join();
  static bool IsJoined();

  /// Another game sent something since this one's last frame.
  static void OthersSent();
  /// Whether one did, since the last call.
  static bool TakeOthersSent();

  /// This game sent its server something: a message, a request, or a connection opened or closed.
  static void NoteSent();
  /// Whether it did, since the last call.
  static bool TakeSent();
};

}  // namespace tresk
