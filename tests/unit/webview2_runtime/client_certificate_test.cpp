// Servers that ask for a client certificate, which a variable has them do: who decides, and what the server hears of it.
#include <algorithm>

#include "tests/support/scoped_variable.h"
#include "tests/unit/webview2_runtime/message_boxes.h"
#include "tests/unit/webview2_runtime/runtime_test.h"

namespace webview2_runtime_test {
namespace {

using test_support::Answer;
using test_support::CannedAnswer;
using test_support::CannedServer;
using test_support::HeaderOf;
using test_support::ScopedVariable;
using Arguments = ICoreWebView2ClientCertificateRequestedEventArgs;

constexpr wchar_t kVariable[] = L"KELDA_TEST_CLIENT_CERTIFICATES";
constexpr wchar_t kBox[] = L"Select a certificate";
constexpr char kHtml[] = "Content-Type: text/html\r\n";

bool Asks(const std::string& request, const std::string& path) {
    return request.starts_with("GET " + path + " ");
}

CannedAnswer Site(const std::string& request) {
    if (Asks(request, "/style.css")) {
        return Answer(200, "Content-Type: text/css\r\n", "body { color: black }");
    }
    return Answer(200, kHtml, "<link rel=icon href=data:,><link rel=stylesheet href=/style.css><body>page");
}

/// The last request of that path, or an empty text.
std::string RequestOf(const CannedServer& server, const std::string& path) {
    const auto requests = server.Requests();
    const auto found = std::find_if(requests.rbegin(), requests.rend(),
                                    [&](const auto& request) { return Asks(request, path); });
    return found == requests.rend() ? std::string() : *found;
}

/// What the server was told of a certificate with that request.
std::string Told(const CannedServer& server, const std::string& path) {
    return HeaderOf(RequestOf(server, path), "X-Client-Certificate");
}

ComPtr<ICoreWebView2ClientCertificateCollection> CertificatesOf(Arguments* arguments) {
    ComPtr<ICoreWebView2ClientCertificateCollection> certificates;
    EXPECT_EQ(arguments->get_MutuallyTrustedCertificates(&certificates), S_OK);
    return certificates;
}

ComPtr<ICoreWebView2ClientCertificate> CertificateAt(Arguments* arguments, UINT32 index) {
    ComPtr<ICoreWebView2ClientCertificate> certificate;
    EXPECT_EQ(CertificatesOf(arguments)->GetValueAtIndex(index, &certificate), S_OK);
    return certificate;
}

void Select(Arguments* arguments, UINT32 index) {
    EXPECT_EQ(arguments->put_SelectedCertificate(CertificateAt(arguments, index).Get()), S_OK);
    EXPECT_EQ(arguments->put_Handled(TRUE), S_OK);
}

std::wstring ServerOf(Arguments* arguments) {
    int port = 0;
    EXPECT_EQ(arguments->get_Port(&port), S_OK);
    return TextFrom([&](LPWSTR* text) { return arguments->get_Host(text); }) + L" " + std::to_wstring(port);
}

class ClientCertificateTest : public WebViewTest {
  protected:
    /// @param count the variable's value; null: not set.
    explicit ClientCertificateTest(const wchar_t* count) : variable_(kVariable, count) {}

    CannedServer server{Site};

  private:
    ScopedVariable variable_; // until the web view is made
};

class WithThreeClientCertificates : public ClientCertificateTest {
  protected:
    WithThreeClientCertificates() : ClientCertificateTest(L"3") {}
};

class WithoutClientCertificates : public ClientCertificateTest {
  protected:
    WithoutClientCertificates() : ClientCertificateTest(L"0") {}
};

class WithoutTheHook : public ClientCertificateTest {
  protected:
    WithoutTheHook() : ClientCertificateTest(nullptr) {}
};

TEST_F(WithThreeClientCertificates, TheSelectedOneIsToldToTheServerFromThenOn) {
    int calls = 0;
    OnClientCertificate([&](auto* arguments) {
        ++calls;
        Select(arguments, 1);
    });
    for (int load = 1; load <= 2; ++load) {
        ASSERT_TRUE(Load(server.Url(L"/page")));
        EXPECT_EQ(Told(server, "/page"), "Test client 2");
        EXPECT_EQ(Told(server, "/style.css"), "Test client 2");
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(WithThreeClientCertificates, EachServerAsksOnceRedirectsIncluded) {
    const CannedServer moved([this](const std::string&) {
        const std::wstring target = server.Url(L"/page");
        return Answer(302, "Location: " + std::string(target.begin(), target.end()) + "\r\n", "");
    });
    UINT32 calls = 0;
    OnClientCertificate([&](auto* arguments) { Select(arguments, calls++); });
    ASSERT_TRUE(Load(moved.Url(L"/old")));
    EXPECT_EQ(calls, 2U);
    EXPECT_EQ(Told(moved, "/old"), "Test client 1");
    EXPECT_EQ(Told(server, "/page"), "Test client 2");
    ASSERT_TRUE(Load(moved.Url(L"/old")));
    EXPECT_EQ(calls, 2U);
}

TEST_F(WithThreeClientCertificates, HandledWithoutASelectionSendsNone) {
    int calls = 0;
    const MessageBoxes boxes(kBox, IDOK);
    OnClientCertificate([&](auto* arguments) {
        ++calls;
        EXPECT_EQ(arguments->put_Handled(TRUE), S_OK);
    });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_FALSE(RequestOf(server, "/style.css").empty());
    EXPECT_EQ(Told(server, "/page") + Told(server, "/style.css"), "");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(WithThreeClientCertificates, WhatIsSelectedButNotHandledIsLeftToAPerson) {
    std::wstring text;
    HWND owner = nullptr;
    const MessageBoxes boxes(kBox, IDOK, [&](HWND box) {
        text = MessageBoxes::TextOf(box);
        owner = GetWindow(box, GW_OWNER);
    });
    OnClientCertificate([](auto* arguments) {
        EXPECT_EQ(arguments->put_SelectedCertificate(CertificateAt(arguments, 2).Get()), S_OK);
    });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(owner, parent);
    for (const wchar_t* subject : {L"Test client 1", L"Test client 2", L"Test client 3"}) {
        EXPECT_NE(text.find(subject), std::wstring::npos) << text;
    }
    EXPECT_EQ(Told(server, "/page"), "Test client 1");
}

TEST_F(WithThreeClientCertificates, APersonMayDeclineAndIsNotAskedAgain) {
    const MessageBoxes boxes(kBox, IDCANCEL);
    ASSERT_TRUE(Load(server.Url(L"/page")));
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_FALSE(RequestOf(server, "/page").empty());
    EXPECT_EQ(Told(server, "/page"), "");
}

TEST_F(WithThreeClientCertificates, TheBoxFollowsTheWebViewToItsNewWindow) {
    const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300,
                                       nullptr, nullptr, nullptr, nullptr);
    const HWND inner =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 200, 200, other, nullptr, nullptr, nullptr);
    ASSERT_EQ(controller->put_ParentWindow(inner), S_OK);
    HWND owner = nullptr;
    const MessageBoxes boxes(kBox, IDOK, [&](HWND box) { owner = GetWindow(box, GW_OWNER); });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(owner, other);
    EXPECT_EQ(controller->put_ParentWindow(parent), S_OK);
    DestroyWindow(other);
}

TEST_F(WithThreeClientCertificates, CancelAbortsThePageAndTheNextRequestAsksAgain) {
    int calls = 0;
    const MessageBoxes boxes(kBox, IDOK);
    ASSERT_EQ(view->AddWebResourceRequestedFilter(L"*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL), S_OK);
    OnRequested([](auto*) { ADD_FAILURE() << "an aborted request was shown"; });
    OnClientCertificate([&](auto* arguments) {
        ++calls;
        Select(arguments, 0);
        EXPECT_EQ(arguments->put_Cancel(TRUE), S_OK);
    });
    for (int load = 1; load <= 2; ++load) {
        const auto completion = Load(server.Url(L"/page"));
        ASSERT_TRUE(completion);
        EXPECT_FALSE(completion->succeeded);
        EXPECT_EQ(completion->status, COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED);
        EXPECT_EQ(calls, load);
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(WithThreeClientCertificates, CancelForAPartOfAPageSendsItWithoutACertificate) {
    const CannedServer outer([this](const std::string&) {
        const std::wstring sheet = server.Url(L"/style.css");
        return Answer(200, kHtml,
                      "<link rel=icon href=data:,><link rel=stylesheet href=" +
                          std::string(sheet.begin(), sheet.end()) + ">");
    });
    const std::wstring outerUrl = outer.Url(L"/outer");
    OnClientCertificate([&](auto* arguments) {
        const std::wstring port = ServerOf(arguments).substr(sizeof("127.0.0.1"));
        if (outerUrl.find(L":" + port + L"/") != std::wstring::npos) {
            Select(arguments, 0);
        } else {
            EXPECT_EQ(arguments->put_Cancel(TRUE), S_OK);
        }
    });
    const auto completion = Load(outerUrl);
    ASSERT_TRUE(completion);
    EXPECT_TRUE(completion->succeeded);
    EXPECT_EQ(Told(outer, "/outer"), "Test client 1");
    EXPECT_FALSE(RequestOf(server, "/style.css").empty());
    EXPECT_EQ(Told(server, "/style.css"), "");
}

TEST_F(WithThreeClientCertificates, TheEventComesBetweenThoseOfTheNavigationAndOfTheRequest) {
    std::string order;
    ASSERT_EQ(view->AddWebResourceRequestedFilter(L"*/page", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL), S_OK);
    OnStarting([&](auto*) { order += "S"; });
    OnRequested([&](auto*) { order += "R"; });
    OnClientCertificate([&](auto* arguments) {
        order += "C";
        Select(arguments, 0);
    });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(order, "SCR");
}

TEST_F(WithThreeClientCertificates, WhatTheServerIsToldIsOutOfReachOfHostAndPage) {
    std::wstring seen = L"none";
    ASSERT_EQ(view->AddWebResourceRequestedFilter(L"*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL), S_OK);
    OnRequested([&](auto* arguments) {
        ComPtr<ICoreWebView2WebResourceRequest> request;
        ComPtr<ICoreWebView2HttpRequestHeaders> headers;
        BOOL contains = TRUE;
        EXPECT_EQ(arguments->get_Request(&request), S_OK);
        EXPECT_EQ(request->get_Headers(&headers), S_OK);
        EXPECT_EQ(headers->Contains(L"X-Client-Certificate", &contains), S_OK);
        EXPECT_EQ(contains, FALSE);
        EXPECT_EQ(headers->SetHeader(L"x-client-certificate", L"forged"), S_OK);
    });
    UINT32 calls = 0;
    OnClientCertificate([&](auto* arguments) {
        ++calls;
        EXPECT_EQ(arguments->put_Handled(TRUE), S_OK);
    });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(calls, 1U);
    EXPECT_EQ(RequestOf(server, "/page").find("forged"), std::string::npos);
}

TEST_F(WithThreeClientCertificates, FiltersThatAreRemovedDoNotEndTheAsking) {
    int calls = 0;
    ASSERT_EQ(view->AddWebResourceRequestedFilter(L"*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL), S_OK);
    ASSERT_EQ(view->RemoveWebResourceRequestedFilter(L"*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL), S_OK);
    OnClientCertificate([&](auto* arguments) {
        ++calls;
        EXPECT_EQ(arguments->put_Handled(TRUE), S_OK);
    });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(calls, 1);
}

TEST_F(WithThreeClientCertificates, TheServerIsNamedByHostAndPort) {
    std::vector<std::wstring> servers;
    OnClientCertificate([&](auto* arguments) {
        servers.push_back(ServerOf(arguments));
        EXPECT_EQ(arguments->put_Cancel(TRUE), S_OK);
    });
    for (const wchar_t* url :
         {L"http://plain.invalid", L"https://tls.invalid/path:1?query#part",
          L"http://anna:secret@other.invalid:8080/", L"https://[2001:DB8::1]/", L"http://[::1]:8081/"}) {
        ASSERT_TRUE(Load(url));
    }
    EXPECT_EQ(servers, (std::vector<std::wstring>{L"plain.invalid 80", L"tls.invalid 443",
                                                  L"other.invalid 8080", L"2001:db8::1 443", L"::1 8081"}));
}

TEST_F(WithThreeClientCertificates, SchemeHostAndPortMakeTheServer) {
    int calls = 0;
    OnClientCertificate([&](auto* arguments) {
        ++calls;
        EXPECT_EQ(arguments->put_Handled(TRUE), S_OK);
    });
    for (const wchar_t* url :
         {L"http://one.invalid/", L"http://one.invalid:80/", L"https://one.invalid/",
          L"http://one.invalid:443/", L"http://two.invalid/", L"https://one.invalid:443/path"}) {
        ASSERT_TRUE(Load(url));
    }
    EXPECT_EQ(calls, 4);
}

TEST_F(WithThreeClientCertificates, ArgumentsStartUndecidedAndKeepWhatIsPut) {
    int calls = 0;
    OnClientCertificate([&](auto* arguments) {
        ++calls;
        BOOL flag = TRUE;
        ComPtr<ICoreWebView2ClientCertificate> selected;
        EXPECT_EQ(arguments->get_IsProxy(&flag), S_OK);
        EXPECT_EQ(flag, FALSE);
        EXPECT_EQ(arguments->get_Cancel(&flag), S_OK);
        EXPECT_EQ(flag, FALSE);
        EXPECT_EQ(arguments->get_Handled(&flag), S_OK);
        EXPECT_EQ(flag, FALSE);
        EXPECT_EQ(arguments->get_SelectedCertificate(&selected), S_OK);
        EXPECT_FALSE(selected);
        EXPECT_EQ(arguments->put_Cancel(TRUE), S_OK);
        EXPECT_EQ(arguments->get_Cancel(&flag), S_OK);
        EXPECT_EQ(flag, TRUE);
        EXPECT_EQ(arguments->put_Cancel(FALSE), S_OK);
        Select(arguments, 2);
        EXPECT_EQ(arguments->get_Handled(&flag), S_OK);
        EXPECT_EQ(flag, TRUE);
        EXPECT_EQ(arguments->get_SelectedCertificate(&selected), S_OK);
        EXPECT_EQ(selected, CertificateAt(arguments, 2));
    });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Told(server, "/page"), "Test client 3");
}

TEST_F(WithThreeClientCertificates, ArgumentsRefuseWhatTheyCannotDo) {
    ComPtr<ICoreWebView2ClientCertificate> ofTheFirstEvent;
    int calls = 0;
    OnClientCertificate([&](auto* arguments) {
        ++calls;
        ComPtr<ICoreWebView2StringCollection> authorities;
        ComPtr<ICoreWebView2Deferral> deferral;
        ComPtr<ICoreWebView2ClientCertificate> certificate;
        EXPECT_EQ(arguments->put_Handled(TRUE), S_OK);
        EXPECT_EQ(arguments->put_SelectedCertificate(nullptr), E_POINTER);
        EXPECT_EQ(arguments->get_SelectedCertificate(nullptr), E_POINTER);
        EXPECT_EQ(arguments->get_MutuallyTrustedCertificates(nullptr), E_POINTER);
        EXPECT_EQ(arguments->get_Host(nullptr), E_POINTER);
        EXPECT_EQ(arguments->get_Port(nullptr), E_POINTER);
        EXPECT_EQ(arguments->get_AllowedCertificateAuthorities(&authorities), E_NOTIMPL);
        EXPECT_EQ(arguments->GetDeferral(&deferral), E_NOTIMPL);
        EXPECT_EQ(CertificatesOf(arguments)->GetValueAtIndex(3, &certificate), E_INVALIDARG);
        EXPECT_EQ(CertificatesOf(arguments)->GetValueAtIndex(0, nullptr), E_POINTER);
        EXPECT_EQ(CertificatesOf(arguments)->get_Count(nullptr), E_POINTER);
        if (ofTheFirstEvent) {
            EXPECT_EQ(arguments->put_SelectedCertificate(ofTheFirstEvent.Get()), E_INVALIDARG);
        }
        ofTheFirstEvent = CertificateAt(arguments, 0);
    });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    ASSERT_TRUE(Load(L"http://other.invalid/"));
    EXPECT_EQ(calls, 2);
}

TEST_F(WithThreeClientCertificates, CertificatesSayWhoseTheyAre) {
    ComPtr<ICoreWebView2ClientCertificate> certificate;
    UINT32 count = 0;
    OnClientCertificate([&](auto* arguments) {
        EXPECT_EQ(CertificatesOf(arguments)->get_Count(&count), S_OK);
        certificate = CertificateAt(arguments, 1);
        EXPECT_EQ(arguments->put_Handled(TRUE), S_OK);
    });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(count, 3U);
    ASSERT_TRUE(certificate);
    EXPECT_EQ(TextFrom([&](LPWSTR* text) { return certificate->get_Subject(text); }), L"Test client 2");
    EXPECT_EQ(TextFrom([&](LPWSTR* text) { return certificate->get_Issuer(text); }), L"Test authority");
    EXPECT_EQ(TextFrom([&](LPWSTR* text) { return certificate->get_DisplayName(text); }),
              L"Certificate of Test client 2");
    EXPECT_EQ(TextFrom([&](LPWSTR* text) { return certificate->get_DerEncodedSerialNumber(text); }), L"Ag==");
    double from = 0;
    double to = 0;
    COREWEBVIEW2_CLIENT_CERTIFICATE_KIND kind = COREWEBVIEW2_CLIENT_CERTIFICATE_KIND_PIN;
    LPWSTR text = nullptr;
    ComPtr<ICoreWebView2StringCollection> chain;
    EXPECT_EQ(certificate->get_ValidFrom(&from), S_OK);
    EXPECT_EQ(certificate->get_ValidTo(&to), S_OK);
    EXPECT_EQ(from, 1704067200) << "the start of 2024";
    EXPECT_EQ(to, 4102444800) << "the start of 2100";
    EXPECT_EQ(certificate->get_Kind(&kind), S_OK);
    EXPECT_EQ(kind, COREWEBVIEW2_CLIENT_CERTIFICATE_KIND_OTHER);
    EXPECT_EQ(certificate->ToPemEncoding(&text), E_NOTIMPL);
    EXPECT_EQ(certificate->get_PemEncodedIssuerCertificateChain(&chain), E_NOTIMPL);
}

TEST_F(WithThreeClientCertificates, WhatAScriptAsksOfAnotherServerIsToldToo) {
    const CannedServer other([](const std::string&) {
        return Answer(200, "Content-Type: text/plain\r\nAccess-Control-Allow-Origin: *\r\n", "data");
    });
    OnClientCertificate([](auto* arguments) { Select(arguments, 0); });
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(Run(L"fetch('" + other.Url(L"/data") + L"').then((answer) => answer.text())"), L"\"data\"");
    EXPECT_EQ(Told(other, "/data"), "Test client 1");
}

TEST_F(WithThreeClientCertificates, ARemovedHandlerIsNotAsked) {
    const MessageBoxes boxes(kBox, IDOK);
    const EventRegistrationToken token =
        OnClientCertificate([](auto*) { ADD_FAILURE() << "called after its removal"; });
    EXPECT_EQ(view->remove_ClientCertificateRequested(token), S_OK);
    ASSERT_TRUE(Load(server.Url(L"/page")));
    EXPECT_EQ(boxes.Count(), 1);
}

TEST_F(WithThreeClientCertificates, CloseWorksFromInsideTheHandler) {
    const MessageBoxes boxes(kBox, IDOK);
    OnClientCertificate([&](auto*) {
        controller->Close();
        ReleaseAll();
    });
    ASSERT_EQ(view->Navigate(server.Url(L"/page").c_str()), S_OK);
    EXPECT_TRUE(PumpUntil([] { return Runtime().objectCount() == 0; }));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(WithThreeClientCertificates, CloseWorksWhileTheBoxIsOpen) {
    ASSERT_EQ(view->AddWebResourceRequestedFilter(L"*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL), S_OK);
    OnRequested([](auto*) { ADD_FAILURE() << "called after Close"; });
    const MessageBoxes boxes(kBox, IDOK, [&](HWND /*box*/) {
        controller->Close();
        ReleaseAll();
    });
    ASSERT_EQ(view->Navigate(server.Url(L"/page").c_str()), S_OK);
    EXPECT_TRUE(PumpUntil([] { return Runtime().objectCount() == 0; }));
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WithThreeClientCertificates, ChromiumMayDieWhileTheBoxIsOpen) {
    const MessageBoxes boxes(kBox, IDOK, [&](HWND /*box*/) { KillChromium(); });
    const auto completion = Load(server.Url(L"/page"));
    ASSERT_TRUE(completion);
    EXPECT_FALSE(completion->succeeded);
    EXPECT_EQ(boxes.Count(), 1);
}

TEST_F(WithoutClientCertificates, TheHostIsToldThatThereIsNoneAndNobodyElseIsAsked) {
    UINT32 count = 1;
    const MessageBoxes boxes(kBox, IDOK);
    OnClientCertificate(
        [&](auto* arguments) { EXPECT_EQ(CertificatesOf(arguments)->get_Count(&count), S_OK); });
    const auto completion = Load(server.Url(L"/page"));
    ASSERT_TRUE(completion);
    EXPECT_TRUE(completion->succeeded);
    EXPECT_EQ(count, 0U);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_FALSE(RequestOf(server, "/page").empty());
    EXPECT_EQ(Told(server, "/page"), "");
}

TEST_F(WithoutTheHook, NoServerAsks) {
    OnClientCertificate([](auto*) { ADD_FAILURE() << "nobody has asked"; });
    const auto completion = Load(server.Url(L"/page"));
    ASSERT_TRUE(completion);
    EXPECT_TRUE(completion->succeeded);
}

TEST_F(WithoutTheHook, AValueThatIsNoDigitIsNone) {
    for (const wchar_t* value : {L"", L"x", L"10", L"-1", L"3 "}) {
        const ScopedVariable variable(kVariable, value);
        ASSERT_EQ(controller->Close(), S_OK);
        controller = MakeController().controller;
        ASSERT_TRUE(controller);
        ComPtr<ICoreWebView2> first;
        ASSERT_EQ(controller->get_CoreWebView2(&first), S_OK);
        ASSERT_EQ(first.As(&view), S_OK);
        OnClientCertificate([&](auto*) { ADD_FAILURE() << value; });
        ASSERT_TRUE(Load(server.Url(L"/page")));
    }
}

} // namespace
} // namespace webview2_runtime_test
