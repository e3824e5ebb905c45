/*
 * Checks the inbox from the server's stored notifications to a drawn row. The tests store
 * donations on the server, and a handler turns them into notes that the manager merges with their
 * read and deleted statuses, sorts and counts. Notes live in the handler and are reused across
 * refreshes, so their flags persist until the handler's map is cleared. The row test fills a row
 * directly and reads from each note which drawing calls it received.
 */
#include "cloud/operations.h"
#include "cloud/users/notification_status_calls.h"
#include "navigation/install.h"
#include "platform/net/network.h"
#include "server/notifications/notifications.h"
#include "support/game/signed_in_test.h"
#include "support/inbox/notification_list.h"
#include "support/inbox/notifications_manager.h"
#include "support/install.h"
#include "support/notifications/notification_service.h"
#include "ui/install.h"

namespace tresk::support {
namespace {

// A notification with its state in memory. It logs P for each Populate and C for each CleanUp, so
// a test can read the order of the row's calls as a string.
class Note : public TreskGenericNotification {
 public:
  Note(std::string noteId, std::string label, DateTime created, int sortOrder)
      : label(std::move(label)), created_(created), sortOrder_(sortOrder) {
    // The id belongs to a base class, so it cannot stand in the initializer list.
    id = std::move(noteId);
  }

  NotificationType Type() const override { return NotificationType::TokenDonation; }
  bool IsVisible() const override { return true; }
  bool Deleted() const override { return deleted_; }
  void SetDeleted(bool deleted) override { deleted_ = deleted; }
  bool Claimed() const override { return false; }
  void SetClaimed(bool) override {}
  bool Read() const override { return read_; }
  void SetRead(bool read) override { read_ = read; }
  DateTime Created() const override { return created_; }
  int SortOrder() const override { return sortOrder_; }
  void Populate(INotificationListElement& row) override {
    calls += "P";
    // As a claimed broadcast does.
    if (hidesAnswer) row.PositiveButton().button->GetNode().SetActive(false);
    // Marks the note as drawn; a row that gets the same note again then leaves it alone.
    isDirty = false;
  }
  void CleanUp(INotificationListElement&) override { calls += "C"; }
  bool TriggerAuthority() const override { return true; }

  std::string label;
  std::string calls;
  bool hidesAnswer = false;

 private:
  DateTime created_;
  int sortOrder_;
  bool deleted_ = false;
  bool read_ = false;
};

/// A row of each stored donation. Its subject n gives it the sort order n % 2 and a date n minutes
/// on, so higher numbers are newer.
class Donations : public RefCounted, public INotificationHandler<> {
 public:
  Promise<List<Ref<INotification>>> LoadNotifications(List<net::ApiNotification> raw) override {
    List<Ref<INotification>> made;
    for (const auto& each : raw) {
      if (GetNotificationType(each) != NotificationType::TokenDonation) continue;
      // A note is made once per id and then reused, so a refresh keeps the object, its flags and
      // its first date.
      if (!notes.contains(each.Id)) {
        // Throws on a subject that is not a number, so donations stored for these tests must have
        // numeric subjects.
        const int n = std::stoi(each.Subject);
        notes[each.Id] =
            MakeRef<Note>(each.Id, each.Subject, DateTime::UtcNow().AddMinutes(n), n % 2);
      }
      made.Add(notes[each.Id]);
    }
    co_return made;
  }
  Promise<Ref<INotification>> ElaborateNewNotification(net::ApiNotification) override {
    co_return Ref<INotification>();
  }
  Promise<bool> ReadNotification(Ref<INotification> note) override {
    const auto answer =
        co_await cloud::Notification_Read(note->Id(), NotificationsManager::DefaultExpireTime());
    co_return answer.completed;
  }
  Promise<bool> DeleteNotification(Ref<INotification> note) override {
    const auto answer =
        co_await cloud::Notification_Delete(note->Id(), NotificationsManager::DefaultExpireTime());
    co_return answer.completed;
  }

  // Gives an empty reference for an unknown label. Callers use the result directly, so they must
  // ask for a donation that has already been loaded.
  Ref<Note> Labelled(const std::string& label) const {
    for (const auto& [id, note] : notes) {
      if (note->label == label) return note;
    }
    return {};
  }

  std::map<std::string, Ref<Note>> notes;
};

class Inbox : public SignedInTest {
 protected:
  // The order matters: the donations are stored once the player is signed in, and the handlers are
  // replaced before the forced refresh, so that the refresh builds its list from these notes.
  void StartWithDonations(int count) {
    StartSignedIn({navigation::Install, ui::Install, Install});
    server.Run(Me()->UserId, [&](server::Call& call) {
      for (int i = 0; i < count; ++i) {
        // The index becomes the subject and so the note's label. Persistent notifications are
        // stored, which lets a later refresh load them.
        server::Notify(call, call.UserId(),
                       {.code = 300, .subject = ToText(i), .persistent = true});
      }
    });
    Step(3);
    // The same handler twice stands for two kinds that list one object: it is listed once.
    Manager().handlers = {Handled()};
    Manager().typedHandlers = {Handled()};
    Await(Manager().ForceRefreshContext());
  }
  NotificationsManager::HandlerObject Handled() {
    return {
        .type = NotificationType::TokenDonation,
        .handler = [handler = donations]() -> Handle<INotificationHandler<>> { return handler; }};
  }
  static NotificationsManager& Manager() { return Shared<NotificationsManager>(); }
  // Writes the list in its order, with a plus after each read note, such as "0 1+ ". The cast
  // holds because the fixture's only handler makes nothing but Note objects.
  std::string Listed() {
    std::string labels;
    for (const auto& each : Await(Manager().GetTypedContext())->Notifications) {
      labels += static_cast<Note&>(*each).label + (each->Read() ? "+ " : " ");
    }
    return labels;
  }
  // Changes the status by calling the server directly, not through the note. The steps afterwards
  // give the server's signal time to arrive.
  void SetStatus(const char* call, const std::string& label) {
    const auto answer = Await(cloud::Call<cloud::Notification_SetStatusResponse>(
        call,
        cloud::Notification_SetStatusRequest{.notificationId = donations->Labelled(label)->Id(),
                                             .expiry = NotificationsManager::DefaultExpireTime()}));
    // ASSERT_TRUE requires a function returning void, and on failure it leaves only this helper,
    // not the test that called it.
    ASSERT_TRUE(answer.completed) << answer.error;
    Step(3);
  }

  Ref<Donations> donations = MakeRef<Donations>();
};
TRESK_OVER_BOTH_TRANSPORTS(Inbox);

TEST_P(Inbox, TheListMergesTheStatusesOrdersThemAndForgetsTheDeleted) {
  StartWithDonations(5);
  // Even numbers have sort order 0 and come first, the newest leading: 4 2 0, then the odd 3 1.
  EXPECT_EQ(Listed(), "4 2 0 3 1 ");
  EXPECT_EQ(Manager().GetNotificationCount(), 5);

  SetStatus("Notifications_ReadNotification", "2");
  SetStatus("Notifications_DeleteNotification", "3");
  EXPECT_EQ(Listed(), "4 0 2+ 1 ") << "unread first within a sort order, then the newest";
  // Only unread notes count: 4, 0 and 1, without the read 2 and the deleted 3.
  EXPECT_EQ(Manager().GetNotificationCount(), 3);
  EXPECT_EQ(Await(Client()->ListNotificationsAsync(100)).Notifications.Count(), 4)
      << "a deleted one is deleted for good";
  EXPECT_EQ(Manager().HasAuthorityToShow().ValueOr(""), donations->Labelled("4")->Id());

  // Note 4 is dated four minutes ahead, so seven days alone would still leave it within the limit.
  // The five extra minutes put even the newest outside.
  Clock::Jump(TimeSpan::FromDays(7) + TimeSpan::FromMinutes(5));
  EXPECT_FALSE(Manager().HasAuthorityToShow()) << "none is of the last seven days";
}

TEST_P(Inbox, AReadComesBackWithTheServersSignalAndAFailedStatusStillLists) {
  StartWithDonations(2);
  List<int> counts;
  Manager().OnNotificationUpdated().Subscribe(this, [&](int count) { counts.Add(count); });

  Await(donations->Labelled("1")->OnReadNotification());
  Step(5);
  // One raise is expected, carrying the one note still unread.
  EXPECT_EQ(counts, List<int>{1}) << "the list is built again when 88888 comes";
  EXPECT_EQ(Listed(), "0 1+ ");
  // An id that no notification has is answered with false, not with an error.
  EXPECT_FALSE(Await(Manager().OnNotificationRead("nobody's")));

  Await(donations->Labelled("0")->OnDeleteNotification());
  Step(5);
  EXPECT_EQ(Listed(), "1+ ");

  net::Network::Get().faults.Add(
      {"Notifications_GetNotificationsStatus", net::FaultKind::Fail, 1, 500});
  // Without this the kept note would still carry its read flag, and the list would show "1+" even
  // though the statuses never came. Note 0 stays away because its notification is already gone
  // from the server.
  donations->notes.clear();
  Await(Manager().ForceRefreshContext());
  EXPECT_EQ(Listed(), "1 ") << "from the notifications alone";
  while (!Logged(LogSeverity::Error).IsEmpty()) ASSERT_TRUE(TakeError(""));
}

TEST_P(Inbox, ARowLetsGoOfWhatItShowedAndDrawsAgainOnlyWhenDirty) {
  StartWithDonations(2);
  const auto row = Instantiate<NotificationListEnhancedScrollElement>([](Node node) {
    auto& row = node.Add<NotificationListEnhancedScrollElement>();
    row.messageIcon = node.AddChild("Unread");
    row.negativeButton.button = node.AddChild("Delete").Add<Button>();
    row.positiveButton.button = node.AddChild("Answer").Add<Button>();
    row.background = node.AddChild("Stripe");
  });
  const auto first = donations->Labelled("0"), second = donations->Labelled("1");
  first->hidesAnswer = true;
  row->Fill(first, true);
  // The note is neither new to the row nor dirty, so it is not drawn again, yet the stripe still
  // follows the second argument and goes off.
  row->Fill(first, false);
  EXPECT_EQ(first->calls, "P") << "the same clean notification is left as it is";
  EXPECT_FALSE(row->background.ActiveSelf());
  EXPECT_TRUE(row->messageIcon.ActiveSelf());
  // Delete is offered only for a read note; this one is unread and shows the unread icon instead.
  EXPECT_FALSE(row->negativeButton.button->GetNode().ActiveSelf());

  // A dirty note is cleaned up before it is drawn again, even in the same row, so P becomes PCP.
  first->isDirty = true;
  row->Fill(first, true);
  EXPECT_EQ(first->calls, "PCP");
  second->SetRead(true);
  row->Fill(second, true);
  // Moving on to another note cleans up the previous one first, adding the last C. The new note
  // gets only a P, since no row had shown it before.
  EXPECT_EQ(first->calls, "PCPC");
  EXPECT_EQ(second->calls, "P");
  EXPECT_FALSE(row->messageIcon.ActiveSelf());
  EXPECT_TRUE(row->negativeButton.button->GetNode().ActiveSelf());
  EXPECT_TRUE(row->positiveButton.button->GetNode().ActiveSelf())
      << "the row that hid its answer for the first shows it for the next";
}

}  // namespace
}  // namespace tresk::support
