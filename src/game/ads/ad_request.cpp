/*
 * Gathers ad targeting one call at a time. Each setter stores a typed value and also appends a
 * readable step, then returns the builder for chaining; Build() closes the list and hands the
 * request over.
 */
#include "game/ads/ad_network.h"

#include <fmt/format.h>

namespace game {

namespace {
const char* genderText(AdGender gender) {
    switch (gender) {
        case AdGender::Male:
            return "male";
        case AdGender::Female:
            return "female";
        // Shares the final return with any value outside the enum.
        case AdGender::Unknown:
            break;
    }
    return "unknown";
}
}  // namespace

AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string_view device) {
    request_.testDevices.emplace_back(device);
    request_.steps.push_back(fmt::format("test device {}", device));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::AddKeyword(std::string_view keyword) {
    request_.keywords.emplace_back(keyword);
    request_.steps.push_back(fmt::format("keyword {}", keyword));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::SetGender(AdGender gender) {
    // A repeated call overwrites the value but adds another step, so steps shows both calls.
    request_.gender = gender;
    request_.steps.push_back(fmt::format("gender {}", genderText(gender)));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::SetBirthday(int year, int month, int day) {
    request_.birthYear = year;
    request_.birthMonth = month;
    request_.birthDay = day;
    // Pads with zeros: 1985, 1, 1 becomes "birthday 1985-01-01".
    request_.steps.push_back(fmt::format("birthday {:04}-{:02}-{:02}", year, month, day));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected = childDirected;
    // fmt writes a bool as "true" or "false".
    request_.steps.push_back(fmt::format("child-directed {}", childDirected));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::AddExtra(std::string_view key, std::string_view value) {
    request_.extras.emplace_back(std::string(key), std::string(value));
    request_.steps.push_back(fmt::format("extra {}={}", key, value));
    return *this;
}

AdRequest AdRequestBuilder::Build() {
    request_.steps.emplace_back("build");
    // Moves the request out, so a builder is good for one request; start a new one for the next.
    return std::move(request_);
}

}  // namespace game
