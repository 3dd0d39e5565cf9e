#pragma once

#include <optional>
#include <string>

#include "foundation/objects/ClassInfo.h"
#include "foundation/objects/Error.h"
#include "foundation/text/Data.h"
#include "uikit/controllers/ViewController.h"

// The menu, whose one action signs out: the stored access token goes to the backend as a
// bearer token, and an accepting answer offers the sign-in screen. Nothing stored is removed.
class MenuVC : public uikit::ViewController {
  public:
    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;
    void LogutPressed(const foundation::ObjectRef& sender);
    void sendLogoutRequest(const std::string& token);
    void showLogoutErrorAlert(const std::string& message);
    void showLogoutSuccessAlert(const std::string& message);

    static foundation::ClassInfo describeClass();

  private:
    // The main-queue step for every answer, given its HTTP status when it has one.
    void handleLogoutResponse(const std::optional<foundation::Error>& error,
                              const std::optional<foundation::Data>& data,
                              std::optional<int> statusCode);
};
