/*
 * Declares the cells of the war log, the list that shows them and the panel that feeds the list.
 * The cell kinds share one base, which handles the background, the date and the delayed sentence;
 * a kind varies it by overriding Sentence, Fill or both. The scroller maps a message type to a
 * cell template and serves as the list's source. The panel owns the loaded messages and the
 * filter, and passes the scroller a filtered copy. The public handles are set by the code that
 * builds the panel, before any filling.
 */
#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "platform/engine/scroll/list_view.h"

namespace tresk {
// Declared and not included, since handles to these types are all this header needs. A source file
// that calls through such a handle must include the widget's own header.
class Image;
class Text;
}  // namespace tresk
namespace tresk::chat {
class ChatFilterBalloonFiller;
}
namespace tresk::clubs {
class EmblemFiller;
}

namespace tresk::club_wars {

class MedievalWarPlayerLeaderboardScroller;

/// One entry of the war log: its time, and the sentence of its kind.
class MedievalWarLogMessage : public ListCell {
 public:
  // An override should call this version first: it sets the background and the date and starts the
  // delayed sentence.
  virtual void Fill(const MedievalWarLogMessageData& entry, bool alternate);
  float Size() const { return size; }

  Node alternateBackground;
  Handle<Text> text;
  Handle<Text> dateLabel;
  // A default; the builder of the rows overwrites it with its own row height.
  float size = 110;

 protected:
  /// Writes the sentence once the controller's context has come, for its clubs' names.
  void WriteWithContext(const MedievalWarLogMessageData& entry);
  // Called after the context has arrived, so an override may look up clubs in it, though
  // context.status can still be empty.
  virtual std::string Sentence(const MedievalWarLogMessageData& entry,
                               const MedievalWarContext& context) const;
  /// A club of the round, as the log names it.
  static std::string ClubName(const MedievalWarContext& context, const std::string& clubId);

 private:
  Task<> Write(MedievalWarLogMessageData entry, int request);
  // Number of the latest fill. A write that finishes with an older number is dropped.
  int request_ = 0;
};

class MedievalWarLogMessageAttack : public MedievalWarLogMessage {
 protected:
  std::string Sentence(const MedievalWarLogMessageData& entry,
                       const MedievalWarContext& context) const override;
};
class MedievalWarLogMessageAttacked : public MedievalWarLogMessage {
 public:
  void Fill(const MedievalWarLogMessageData& entry, bool alternate) override;
  // Filled together with the sentence, once the attacking club has been found in the round.
  Handle<clubs::EmblemFiller> emblem;

 protected:
  std::string Sentence(const MedievalWarLogMessageData& entry,
                       const MedievalWarContext& context) const override;
};
// Same words as an ordinary attack. The separate type lets the builder give it a template and an
// icon of its own.
class MedievalWarLogMessageGemsAttack : public MedievalWarLogMessageAttack {};
// Derives from the base and not from the ordinary defence cell, so it carries no emblem.
class MedievalWarLogMessageGemsDefense : public MedievalWarLogMessage {
 protected:
  std::string Sentence(const MedievalWarLogMessageData& entry,
                       const MedievalWarContext& context) const override;
};
/// The three repair kinds write their sentence at once.
class MedievalWarLogMessageRepairStarted : public MedievalWarLogMessage {
 public:
  void Fill(const MedievalWarLogMessageData& entry, bool alternate) override;
};
class MedievalWarLogMessageRepairCompleted : public MedievalWarLogMessage {
 public:
  void Fill(const MedievalWarLogMessageData& entry, bool alternate) override;
};
class MedievalWarLogMessageRepairDonation : public MedievalWarLogMessage {
 public:
  void Fill(const MedievalWarLogMessageData& entry, bool alternate) override;
};
class MedievalWarLogMessageDragonDonation : public MedievalWarLogMessage {
 public:
  void Fill(const MedievalWarLogMessageData& entry, bool alternate) override;
  // Shows the donated ingredient, whose sprite comes from a bundle loaded on demand.
  Handle<Image> icon;

 protected:
  std::string Sentence(const MedievalWarLogMessageData& entry,
                       const MedievalWarContext& context) const override;

 private:
  Task<> LoadIcon(std::string ingredientId, int request);
  // Separate from the base's counter, which is private and guards the sentence alone.
  int iconRequest_ = 0;
};
class MedievalWarLogMessageDragonUserAttack : public MedievalWarLogMessage {
 protected:
  std::string Sentence(const MedievalWarLogMessageData& entry,
                       const MedievalWarContext& context) const override;
};
class MedievalWarLogMessageDragonAttackCastle : public MedievalWarLogMessage {
 protected:
  std::string Sentence(const MedievalWarLogMessageData& entry,
                       const MedievalWarContext& context) const override;
};
class MedievalWarLogMessageDragonStart : public MedievalWarLogMessage {
 protected:
  std::string Sentence(const MedievalWarLogMessageData& entry,
                       const MedievalWarContext& context) const override;
};
class MedievalWarLogMessageDragonEnd : public MedievalWarLogMessage {
 protected:
  std::string Sentence(const MedievalWarLogMessageData& entry,
                       const MedievalWarContext& context) const override;
};

/// The list of the log: a cell of its kind for each entry, and a row asking for older ones.
class MedievalWarLogMessageScroller : public Component, public IListSource {
 public:
  // Ties one message type to the template of its cell. A type without a pair is not shown in the
  // log.
  struct MessagePrefabs {
    MedievalWarLogMessageType type = MedievalWarLogMessageType::none;
    CellTemplate prefab;
  };

  void Awake() override;
  void LateUpdate() override;
  void Fill(const List<MedievalWarLogMessageData>& entries, bool resetScroll,
            bool withMoreMessagesBtn);
  Optional<CellTemplate> GetPrefab(const MedievalWarLogMessageData& entry) const;
  // Passes the entry on to the cell's virtual Fill, so the scroller need not know the kinds.
  void FillCellView(const MedievalWarLogMessageData& entry, MedievalWarLogMessage& cell,
                    bool alternate);

  int GetNumberOfCells(ListView&) override;
  float GetCellViewSize(ListView&, int index) override;
  Handle<ListCell> GetCellView(ListView& list, int index) override;

  List<MessagePrefabs> prefabs;
  // Used for the one row after the entries, which is not a log message and is never filled with
  // one.
  CellTemplate morePrefab;
  Handle<ListView> scroller;
  Node noData;

  // The entries as last passed to Fill, already filtered by the panel. Cell indices refer to this
  // list and not to the panel's messages.
  List<MedievalWarLogMessageData> data;
  bool withMoreMessagesBtn = false;
  bool resetScroll = false;
  // Set by Fill and cleared by LateUpdate, where the list is reloaded.
  bool dirty = false;
  // Kept up to date by Scrolled, so that a reload can put the list back where it was.
  float lastScrollPosTop = 0;

 private:
  void Scrolled(float position) { lastScrollPosTop = position; }
};

/// "MedievalWarLogPanel": the round's log for the player's club, by filter, and the members'
/// boards of attacks and of repairs.
class MedievalWarLogPanelFiller : public Component {
 public:
  // The numbers matter: they are passed as integers to the filter balloon and follow the order in
  // which the filter buttons are built. Reordering one side means reordering the other.
  enum class ChatFilters { all = 0, attacks = 1, defenses = 2, dragon = 3 };

  void OnEnable() override;
  void OnDisable() override;
  // Starts the loading and returns at once; the boards and the list fill in as the answers come.
  void Fill();
  void SetAllFilter() { SetFilter(ChatFilters::all); }
  void SetAttackFilter() { SetFilter(ChatFilters::attacks); }
  void SetDefenseFilter() { SetFilter(ChatFilters::defenses); }
  void SetDragonFilter() { SetFilter(ChatFilters::dragon); }
  void LoadMoreMessages();
  void RefreshMessages(bool resetScroll);
  void FillAttackLeaderboard();
  void FillRepairLeaderboard();
  // Static and free of state: it judges the type alone, and whether a cell exists for it is tested
  // separately.
  static bool Admits(ChatFilters filter, MedievalWarLogMessageType type);

  Handle<MedievalWarLogMessageScroller> logList;
  Handle<chat::ChatFilterBalloonFiller> filterBalloon;
  Handle<MedievalWarPlayerLeaderboardScroller> attackBoard;
  Handle<MedievalWarPlayerLeaderboardScroller> repairBoard;

  // Null until the first load has obtained a context; the boards stay unfilled while it is.
  Ref<MedievalWarContext> currentContext;
  ChatFilters currentFilter = ChatFilters::all;
  // All the pages loaded so far, unfiltered, with older ones at the end. Changing the filter works
  // from this list.
  List<MedievalWarLogMessageData> messages;
  bool hasMoreMessages = false;

 private:
  void SetFilter(ChatFilters filter);
  void Seen();
  Task<> Load();
  Task<> LoadMore();
};

// Adds the filler to the given node and sets up its widgets, but loads nothing; that waits for
// Fill.
void BuildMedievalWarLogPanel(Node panel);

}  // namespace tresk::club_wars
