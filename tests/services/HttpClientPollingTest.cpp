// The frame system that moves HTTP requests on: one poll per frame, before the routines step, of
// whichever client the runtime holds now.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "doubles/RecordingHttpClient.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "platform/HttpClient.h"

namespace platform {
namespace {

// The references are kept as references in the coroutine, so the client, the two outputs and the
// runtime must all outlive the routine.
engine::Routine Fetch(HttpClient& client, std::string& body, int& frameSeen, const engine::Runtime& runtime) {
    // The shared pointer lives in the coroutine's frame and keeps the request alive across the
    // wait, so the body can still be read afterwards.
    std::shared_ptr<HttpRequest> request =
        client.Get("http://h.test/config.json", HttpRequestKind::Configuration);
    co_await *request;
    body = request->Body();
    // Read straight after the wait, so it records the frame in which the routine resumed.
    frameSeen = static_cast<int>(runtime.clock().frameCount());
}

TEST(HttpClientPolling, OnePollPerFrameOfTheCurrentClientAndTheAnswerReachesTheRoutineInThatFrame) {
    engine::Runtime runtime;
    auto first = std::make_unique<doubles::RecordingHttpClient>();
    // Taken before the move below empties the pointer; the object itself stays where it is.
    doubles::RecordingHttpClient& firstClient = *first;
    InstallHttpClient(runtime, std::move(first));
    runtime.advance(3 * engine::Runtime::kDefaultFrameTime);
    EXPECT_EQ(firstClient.Polls(), 3);

    auto second = std::make_unique<doubles::RecordingHttpClient>();
    doubles::RecordingHttpClient& client = *second;
    InstallHttpClient(runtime, std::move(second));  // replaces the first one
    // Set before the routine starts, so the answer is ready for the first poll that follows.
    client.Answer("http://h.test/config.json", "{}");
    std::string body;
    // A routine that never resumes leaves -1, which cannot equal the frame expected below.
    int frameSeen = -1;
    runtime.routines().Start(this, Fetch(client, body, frameSeen, runtime));
    const auto asked = runtime.clock().frameCount();
    runtime.advance(engine::Runtime::kDefaultFrameTime);

    // This client starts its own count, so one frame must give 1; a polling system added again by
    // the second install would give 2.
    EXPECT_EQ(client.Polls(), 1) << "a second install must not add a second poll";
    EXPECT_EQ(body, "{}");
    EXPECT_EQ(frameSeen, static_cast<int>(asked + 1));
}

}  // namespace
}  // namespace platform
