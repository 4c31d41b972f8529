// The runner's script steps for the platform stand-ins:
//   {"ad": "close"}            the user closes the ad on screen (a video without its reward)
//   {"ad": "reward"}           the user watches the video through: rewarded, then closed
//   {"ad": "fail-next-load"}   the next load asked for fails
//   {"ad": {"load-delay": S}}  later loads complete after S seconds of unscaled game time
//   {"ad": "dump"}             one JSON line: the ad on screen and the recent requests, numbered
//   {"push": {"token": "T"}}   a registration token arrives
//   {"push": {"from": "S", "title": "...", "body": "...", "data": {"k": "v"}}}   a message arrives
// Events are heard in the next frame's input phase, as from the real services.

#include <ostream>

#include "engine/core/runtime.h"
#include "engine/platform/ads.h"
#include "engine/platform/push.h"
#include "engine/runner/runner.h"

namespace engine {
namespace {

std::string CheckAd(const Json& v) {
  if (v.is_string()) {
    const auto s = v.get<std::string>();
    if (s == "close" || s == "reward" || s == "fail-next-load" || s == "dump") return "";
  } else if (v.is_object() && v.size() == 1 && v.contains("load-delay") && v["load-delay"].is_number() &&
             v["load-delay"].get<double>() >= 0) {
    return "";
  }
  return "expects \"close\", \"reward\", \"fail-next-load\", \"dump\" or {\"load-delay\": seconds}";
}

std::string RunAd(Runtime& rt, const Json& v, std::ostream& out) {
  Ads& ads = Ads::Of(rt);
  if (v.is_object()) {
    ads.SetLoadDelay(v["load-delay"].get<double>());
    return "";
  }
  const auto s = v.get<std::string>();
  if (s == "fail-next-load") {
    ads.FailNextLoad();
  } else if (s == "dump") {
    // Each request carries its running number: two dumps show what came between them, and whether
    // anything fell out of the recent history first.
    Json history = Json::array();
    uint64_t n = ads.lastSequence() + 1 - ads.history().size();
    for (const auto& r : ads.history()) {
      history.push_back({{"n", n++}, {"kind", r.kind}, {"unit", r.unitId}, {"action", r.action}});
    }
    Json showing = nullptr;
    if (const auto* ad = ads.showing()) showing = ad->unitId();
    out << Json{{"ads", {{"showing", showing}, {"history", history}}}}.dump() << std::endl;
  } else if (!ads.UserCloses(s == "reward")) {
    return "no ad is on screen to " + s;
  }
  return "";
}

std::string CheckPush(const Json& v) {
  if (!v.is_object()) return "expects {\"token\": text} or {\"from\": text, ...}";
  if (v.contains("token")) return v.size() == 1 && v["token"].is_string() ? "" : "expects {\"token\": text}";
  if (!v.contains("from") || !v["from"].is_string()) return "expects a message with a \"from\" text";
  for (const auto& [key, value] : v.items()) {
    if (key == "data") {
      if (!value.is_object()) return "\"data\" expects an object of texts";
      for (const auto& [k, d] : value.items()) {
        if (!d.is_string()) return "\"data\" expects an object of texts";
      }
    } else if (key != "from" && key != "title" && key != "body") {
      return "unknown message field \"" + key + "\"";
    } else if (!value.is_string()) {
      return "\"" + key + "\" expects a text";
    }
  }
  return "";
}

std::string RunPush(Runtime& rt, const Json& v, std::ostream&) {
  Push& push = Push::Of(rt);
  if (v.contains("token")) {
    push.DeliverToken(v["token"].get<std::string>());
    return "";
  }
  PushMessage m;
  m.from = v["from"].get<std::string>();
  m.title = v.value("title", "");
  m.body = v.value("body", "");
  if (v.contains("data")) {
    for (const auto& [k, d] : v["data"].items()) m.data[k] = d.get<std::string>();
  }
  push.DeliverMessage(std::move(m));
  return "";
}

[[maybe_unused]] const bool kRegistered = RegisterScriptStep("ad", {CheckAd, RunAd}) &&
                                          RegisterScriptStep("push", {CheckPush, RunPush});

}  // namespace
}  // namespace engine
