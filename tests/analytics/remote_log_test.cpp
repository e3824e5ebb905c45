/*
 * Takes log files from the game's folder through compression, signing and upload to a test
 * storage, then checks what arrived and what stayed on the disk. A pass turns a log into an
 * archive under logs/archives and removes it once the storage has accepted it, so a refused
 * archive waits for the next pass. Signatures depend on the keys and the clock, so Start sets
 * these up before the first pass. The last test covers a separate channel that posts JSON entries
 * instead of files.
 */
#include <filesystem>

#include "analytics/remote_log/aws_helper.h"
#include "analytics/remote_log/log_records.h"
#include "analytics/remote_log/remote_log_sender.h"
#include "analytics/remote_log/remote_logger.h"
#include "analytics/suppliers.h"
#include "platform/base/encoding.h"
#include "platform/base/file_time.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/settings.h"
#include "support/game/analytics_test.h"

namespace tresk::analytics {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RemoteLogs : public AnalyticsTest {
 public:
  void Start() {
    // Files carry the machine's time, so the game's clock is set by one.
    WriteFile(Profile::Path("now"), "");
    Clock::SetUtcTicks(FileCreationTime(Profile::Path("now")).Ticks());
    StartSignedOut({Install});
    // This pair must equal the one given to the server below. A test provokes a refusal by
    // changing only the secret on this side.
    Settings::Set(AwsHelper::kAccessKeySetting, "ACCESS");
    Settings::Set(AwsHelper::kSecretKeySetting, "secret");
    server.Run("",
               [](server::Call& call) { call.Use<server::StorageKeys>() = {"ACCESS", "secret"}; });
  }
  // The file's text is its own name, so an uploaded text tells which log it came from. Its last
  // write time is moved back by the given days.
  static std::string WriteLog(const std::string& name, int daysOld = 0) {
    const std::string path = Profile::Path("logs/" + name);
    WriteFile(path, name);
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) - std::chrono::days(daysOld));
    return path;
  }
  /// The texts that the storage has after one more pass.
  List<std::string> Pass() {
    Supplied<RemoteLogSender>()->UploadLogs();
    // The frames give the uploads time to finish before the storage is read.
    StepSeconds(0.3);
    List<std::string> texts;
    for (const auto& [name, archive] : Read(server::StoredObjects)) texts.Add(Gunzip(archive));
    return texts;
  }
  static List<std::string> Archives() { return ListFiles(Profile::Path("logs/archives")); }
};
TRESK_OVER_BOTH_TRANSPORTS(RemoteLogs);

TEST_P(RemoteLogs, AreUploadedUnlessTooOldAndWaitWhileTheStorageRefuses) {
  Start();
  // 21 days is too old and 19 is not, so the age limit lies between them. notes.txt is fresh but
  // isn't a .log file, so it is passed over.
  WriteLog("old.log", 21);
  WriteLog("recent.log", 19);
  WriteLog("notes.txt");
  Settings::Set(AwsHelper::kSecretKeySetting, "wrong");
  EXPECT_THAT(Pass(), IsEmpty());
  EXPECT_TRUE(TakeError("[RemoteLog] Response: 403"));
  EXPECT_THAT(Archives(),
              ElementsAre(testing::MatchesRegex(".*/....-..-..T........Z_recent.log.gz")));

  // The refusal is in the game's own log by now.
  Settings::Set(AwsHelper::kSecretKeySetting, "secret");
  EXPECT_THAT(Pass(), ElementsAre("recent.log", HasSubstr("403")));
  EXPECT_THAT(Archives(), IsEmpty());
}

TEST_P(RemoteLogs, LoseNoLineThatIsWrittenAfterAPass) {
  Start();
  LogException(Error("first"));
  // This pass handles the log that already holds "first" while the game goes on writing; the later
  // line must still reach the storage with the next pass.
  Pass();
  LogException(Error("second"));
  EXPECT_THAT(Pass(), testing::Contains(HasSubstr("second")));
  EXPECT_TRUE(TakeError("first"));
  EXPECT_TRUE(TakeError("second"));
}

TEST_P(RemoteLogs, ThatCannotBeCompressedLeaveNoArchiveAndAreTriedAgain) {
  Start();
  // The name has to match the one that the pass builds from the log's creation time, or the
  // obstacle would block nothing.
  const auto draft = Format("logs/archives/{0:yyyy-MM-ddTHH.mm.ssK}_a.log.gz.tmp",
                            FileCreationTime(WriteLog("a.log")));
  // Writing a file below the draft's path makes that path a directory, so the compressed file
  // can't be created there.
  WriteFile(Profile::Path(draft + "/obstacle"), "");
  EXPECT_THAT(Pass(), IsEmpty());
  EXPECT_TRUE(TakeError("a.log.gz"));
  DeleteDirectory(Profile::Path(draft));
  // The failed pass left the log in place, so it goes up once the directory is gone.
  EXPECT_THAT(Pass(), testing::Contains("a.log"));
}

TEST_P(RemoteLogs, TheStorageTakesOnlyWhatWasSignedLately) {
  Start();
  // The change is made after the request is signed, so the signature no longer fits. The untouched
  // request comes first and shows that a name with a space, a slash and an accented letter is
  // accepted.
  const auto put = [&](const std::function<void(HttpRequest&)>& tamper) {
    auto request =
        AwsHelper("secret", "ACCESS", "s3").GetRequest("tresk-logs", "a b/è.gz", "data", "private");
    tamper(request);
    return Await(net::SendHttp(request)).status;
  };
  EXPECT_EQ(put([](auto&) {}), 200);
  EXPECT_EQ(put([](auto& request) { request.body = "other"; }), 403);
  EXPECT_EQ(put([](auto& request) { request.url += "x"; }), 403);
  EXPECT_EQ(put([](auto& request) { request.headers.Set("x-amz-acl", "public-read"); }), 403);
  // 16 minutes is just past the 15 that S3 allows between signing and arrival.
  EXPECT_EQ(put([](auto&) { Clock::Jump(TimeSpan::FromMinutes(16)); }), 403);
}

TEST_P(RemoteLogs, AreSignedAsTheStandardSays) {
  // The signature covers the time, so it can be compared with a fixed text only while the clock is
  // fixed.
  Clock::SetUtcTicks(DateTime::FromUnixSeconds(1709647629).Ticks());
  AwsHelper storage("secret", "ACCESS", "s3");
  EXPECT_EQ(storage.GetRequest("b", "logs/a b.gz", "hello", "private").headers.Get("Authorization"),
            "AWS4-HMAC-SHA256 Credential=ACCESS/20240305/us-west-2/s3/aws4_request,"
            "SignedHeaders=host;x-amz-acl;x-amz-content-sha256;x-amz-date,"
            "Signature=31e861d59c5b4de0572d751fe580bee7fe9c6c30b21e6c2afbe5315b2a27afc7");
  // Read after GetRequest, which fills it in: the space is escaped as %20 and the slash is kept.
  EXPECT_EQ(storage.Link, "https://s3-us-west-2.storage.tresk.test/b/logs/a%20b.gz");
}

TEST_P(RemoteLogs, TheJsonChannelPostsMessagesAndRecords) {
  Start();
  RemoteLogger logger(Node::Create("Sender").Add<LogSender>(), {MakeRef<TreskLogContext>()});
  logger.Info("{0} cards", 3);
  // The frames let the message go out first, so it is entry 0 and the record entry 1.
  Step(8);
  logger.LogData(ToJsonValue(DeviceInfo()));
  const Json entries = Read(server::CollectedMoves);
  EXPECT_THAT(entries[0].ToString(),
              HasSubstr(R"("Message":"3 cards","Tresk":{},"DeviceTimestamp")"));
  EXPECT_EQ(entries[1]["Data"]["OS"].AsString(), "Android");
}

}  // namespace
}  // namespace tresk::analytics
