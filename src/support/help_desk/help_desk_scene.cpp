/*
 * Builds the nodes of the help desk panel and the templates for its repeated parts. The usual
 * pattern is to add a controller to a node, create the widgets under it, and hand their handles
 * and handlers to the controller, which fills them later. BuildHelpDeskPanel makes the root
 * controller first and passes it to the two pages, which are tied to it. The templates for
 * headers, questions, footers and status are grouped into two sets, which go to the config
 * initializer.
 */
#include "navigation/screens.h"
#include "platform/engine/graphics/image.h"
#include "support/help_desk/chat_page.h"
#include "support/help_desk/config_initializer.h"
#include "support/help_desk/faq_page.h"
#include "support/help_desk/help_desk_root.h"
#include "support/help_desk/help_desk_scenes.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::support {
namespace {

// Shared by both senders' bubbles, so they differ by side and style and not by width.
constexpr float kBubbleWidth = 500;

void BuildSectionEntry(Node node) {
  auto& entry = node.Add<DefaultHelpDeskFaqSection>();
  // The whole row takes the tap; the arrow at its end is only a sign and has no handler.
  const auto row = kit::AsListRow(node, {.onClick = {entry, &HelpDeskFaqSection::FireEnter}});
  const auto line = kit::AsRow(row.node, {.padding = Insets::Symmetric(24, 0)});
  // The text is left empty for the entry to fill. Growing takes the free width, which keeps the
  // arrow at the far edge.
  entry.title = kit::Heading(line, "Title", {}, {.align = kit::Align::Left}).Grow();
  kit::Glyph(line, "Open", "right");
}

/// Each question is on its own paper.
Node QuestionCard(Node node) {
  // BuildDeletionQuestion looks this node up by the name "Card", so the two names have to stay the
  // same.
  return kit::Card(kit::AsColumn(node), "Card", {.padding = Insets::Symmetric(16, 20)});
}

void BuildPlainQuestion(Node node) {
  auto& element = node.Add<DefaultHelpDeskFaqElement>();
  const auto card = QuestionCard(node);
  element.question = kit::Heading(card, "Question", {}, {.align = kit::Align::Left});
  element.answer = kit::Body(card, "Answer", {}, {.align = kit::Align::Left});
  const auto buttons = kit::Row(card, "Buttons");
  // Hidden at first because a question's link may be empty; the element holds the node so that it
  // can show it.
  element.LinkButton =
      kit::LinkButton(
          buttons, "Link",
          {.label = "HelpDesk_Link", .onClick = {element, &DefaultHelpDeskFaqElement::Button_Link}})
          .Hidden()
          .node;
  kit::SecondaryButton(buttons, "Contact",
                       {.label = "HelpDesk_WriteToUs",
                        .icon = "chat",
                        .small = true,
                        .onClick = {element, &DefaultHelpDeskFaqElement::Button_ContactUs}});
}

// The question with a button that leads to the chat, shared by two elements. Element needs the
// question, answer and label members, and must fit a handler of HelpDeskFaqElementPresetMessage.
// It is returned so that a caller can add parts of its own.
template <class Element>
Element& BuildWriteQuestion(Node node) {
  auto& element = node.Add<Element>();
  const auto card = QuestionCard(node);
  element.question = kit::Heading(card, "Question", {}, {.align = kit::Align::Left});
  element.answer = kit::Body(card, "Answer", {}, {.align = kit::Align::Left});
  const auto write = kit::SecondaryButton(
      card, "WriteInChat",
      {.label = "HelpDesk_WriteToUs",
       .icon = "chat",
       .small = true,
       .onClick = {element, &HelpDeskFaqElementPresetMessage::Button_WriteInChat}});
  // The label's handle is kept, so the standard words can be replaced by the question's own.
  element.chatButtonText = write.label;
  return element;
}

void BuildPresetQuestion(Node node) { BuildWriteQuestion<HelpDeskFaqElementPresetMessage>(node); }

void BuildDeletionQuestion(Node node) {
  auto& element = BuildWriteQuestion<AccountDeletionHelpDeskFaqElement>(node);
  // Both nodes are found by the names that BuildWriteQuestion gives them; renaming one there would
  // leave the element without its button.
  const Node card = node.Find("Card");
  element.contactUsButton = card.Find("WriteInChat");
  // The deletion button starts hidden beside the visible chat button, and the element holds both
  // nodes to switch between them.
  element.deletionButton =
      kit::Button(
          card, "Delete",
          {.label = "HelpDesk_DeleteAccount",
           .hue = kit::Hue::Red,
           .small = true,
           .onClick = {element, &AccountDeletionHelpDeskFaqElement::Button_AccountDeletion}})
          .Hidden()
          .node;
}

void BuildFooter(Node node) {
  auto& footer = node.Add<HelpDeskFaqSectionFooter>();
  const auto column = kit::AsColumn(node, {.padding = Insets::Symmetric(12, 0)});
  kit::Body(column, "Text", "HelpDesk_FooterText");
  kit::SecondaryButton(column, "Contact",
                       {.label = "HelpDesk_WriteToUs",
                        .icon = "chat",
                        .onClick = {footer, &HelpDeskFaqSectionFooter::Button_ContactUs}});
}

void BuildHeader(Node node, bool withContact) {
  auto& header = node.Add<DefaultHelpDeskHeader>();
  const auto card = kit::Card(kit::AsColumn(node), "Card", {.padding = Insets::Symmetric(20, 24)});
  const auto title = kit::Title(card, "Title");
  // No root is passed here: the text's Awake searches its parents for one, so a header has to be
  // built somewhere under the panel.
  auto& localized = title.node.Add<HelpDeskLocalizedText>();
  localized._phrase = "HelpDesk_HeaderTitle";
  kit::Body(card, "Text", "HelpDesk_HeaderText");
  // Without the button the header component is still added, so both sets give the same kind of
  // header.
  if (withContact) {
    kit::Button(card, "Contact",
                {.label = "HelpDesk_WriteToUs",
                 .icon = "chat",
                 .onClick = {header, &DefaultHelpDeskHeader::Button_ContactUs}});
  }
}

void BuildConversationStatus(Node node) {
  auto& status = node.Add<HelpDeskConversationStatus>();
  const auto card = kit::AsRow(node, {.padding = Insets::Symmetric(12, 20)});
  const auto states = kit::Column(card, "States").Grow();
  // Makes one row of icon and words and returns its node. All three states are built, and the
  // status component gets their nodes to choose between them.
  const auto state = [&](const char* name, const char* icon, const char* words) {
    const auto row = kit::Row(states, name);
    kit::Glyph(row, "Icon", icon);
    kit::Body(row, "Text", words, {.align = kit::Align::Left}).Grow();
    return row.node;
  };
  status.unreadMessages = state("Unread", "mail", "HelpDesk_StatusUnread");
  status.ticketOpen = state("Open", "chat", "HelpDesk_StatusOpen");
  status.defaultState = state("Default", "help", "HelpDesk_StatusDefault");
  kit::SecondaryButton(card, "Conversation",
                       {.label = "HelpDesk_OpenChat",
                        .small = true,
                        .onClick = {status, &HelpDeskConversationStatus::Button_Click}});
}

HelpDeskVipConfig FullSet() {
  // A template takes only a node, so the lambda fixes the header's second argument.
  return {.name = "full",
          .headerPrefab = [](Node node) { BuildHeader(node, true); },
          .conversationStatusPrefab = BuildConversationStatus,
          .faqDetailPrefab = BuildPlainQuestion,
          .accountDeletionDetailPrefab = BuildDeletionQuestion,
          .faqSectionFooterPrefab = BuildFooter};
}

HelpDeskVipConfig RestrictedSet() {
  // Starts as a copy of the full set, so a template added there comes here too. Only the name and
  // the header differ: the contact buttons of the questions and the footer remain.
  auto set = FullSet();
  set.name = "restricted";
  set.headerPrefab = [](Node node) { BuildHeader(node, false); };
  return set;
}

void BuildDate(Node node) {
  auto& date = node.Add<HelpDeskDate>();
  const auto row = kit::AsRow(node);
  date.dateField = kit::Tag(row, "Day", {}, kit::Hue::Wood);
}

// Builds both sides of the conversation: an operator's message lies on the left in a well with a
// caption above it, the player's on the right in a card without one.
void BuildMessage(Node node, bool fromOperator) {
  auto& message = node.Add<HelpDeskMessage>();
  const auto row = kit::AsRow(node, {.align = fromOperator ? anchor::kLeft : anchor::kRight});
  const auto bubble = fromOperator ? kit::Well(row, "Bubble").Width(kBubbleWidth)
                                   : kit::Card(row, "Bubble").Width(kBubbleWidth);
  if (fromOperator) kit::Caption(bubble, "From", "HelpDesk_Operator", {.align = kit::Align::Left});
  // Starts empty. The two templates below supply its parts, so one message can mix several pieces
  // of plain text and links.
  message.multilineMessageContainer = kit::Column(bubble, "Words", {.gap = 4});
  message.messageField = [](Node node) {
    kit::Body(kit::AsColumn(node), "Text", {}, {.align = kit::Align::Left});
  };
  message.linkField = [](Node node) {
    // The space gives the button a label to overwrite, and Literal marks it as plain text and not
    // as a translation key.
    kit::LinkButton(kit::AsColumn(node), "Link", {.label = kit::Literal(" ")});
  };
  message.image = kit::Picture(bubble, "Picture", "ui/kit/popup");
  kit::Tappable(message.image->GetNode(), {message, &HelpDeskMessage::Image_OnClick});
  // Pictures come in any shape, so the proportions are kept inside the fixed width of the bubble.
  message.image->SetPreserveAspect(true);
  // Hidden until there is a picture to show, so a message of words alone does not show the kit's
  // image.
  message.image->GetNode().SetActive(false);
  message.timeField = kit::Caption(bubble, "Time", {}, {.align = kit::Align::Right});
}

void BuildFaqPage(HelpDeskRootController& root, Node page) {
  auto& faq = page.Add<HelpDeskFaqController>();
  // Page and root know each other: the page reaches the config through the root, and the root's
  // OnBack hands Back to the page. Without the second link, Back from an open section would close
  // the whole help desk.
  faq.rootController = root;
  root.faqController = faq;
  faq.faqSectionPrefab = BuildSectionEntry;
  // An empty template, so no separator is given; the gap of the list spaces the entries.
  faq.faqSeparator = {};

  const auto list = kit::ScrollList(
      page, "Sections", {.padding = {.left = 24, .right = 24, .top = 12, .bottom = 24}});
  // The list and the single section are siblings in the page, and the controller gets both nodes
  // so that it can show one in place of the other.
  faq.listPage = list.node;
  // Created in the order in which they stand: the header, then the status, then the sections.
  faq.header = kit::Column(list, "Header");
  faq.conversationStatus = kit::Card(list, "Status");
  faq.faqElementsRoot = kit::Column(list, "SectionList", {.gap = 12});

  const auto section = kit::Column(page, "Section").Grow();
  faq.sectionPage = section.node;
  auto& details = section.Add<HelpDeskFaqSectionDetails>();
  faq.faqSectionLayout = details;
  details.sectionTitle = kit::Title(section, "SectionTitle");
  const auto questions = kit::ScrollList(
      section, "Questions", {.padding = {.left = 24, .right = 24, .top = 12, .bottom = 24}});
  details.elementsRoot = kit::Column(questions, "Items", {.gap = 16});
  // Inside the scrolling list and after the items, so the footer comes below the last question and
  // scrolls with it.
  details.footer = kit::Card(questions, "Footer");
  // This template is the same for every player; the plain and the deletion questions come from the
  // chosen set.
  details.faqPrefabPresetMessage = BuildPresetQuestion;
  details.faqSeparator = {};
}

void BuildChatPage(HelpDeskRootController& root, Node page) {
  auto& chat = page.Add<HelpDeskChatController>();
  chat.m_rootController = root;
  // The root raises this also when a page fails to load, so the chat is refreshed with whatever
  // did arrive.
  root.onMessagesLoaded.Subscribe(chat, &HelpDeskChatController::UpdateMessagesScroll);
  chat.dateSeparatorPrefab = BuildDate;
  // One builder serves both senders; each lambda fixes the side.
  chat.userMessagePrefab = [](Node node) { BuildMessage(node, false); };
  chat.operatorMessagePrefab = [](Node node) { BuildMessage(node, true); };
  const auto conversation =
      kit::ScrollList(page, "Conversation", {.padding = Insets::Symmetric(12, 16)});
  chat.chatScrollParent = conversation;
  // The chat's own spinner. The one that the root shows while it sends is made in
  // BuildHelpDeskPanel.
  chat.spinner = kit::Spinner(page, "Loading").Hidden().node;

  const auto bar = kit::Card(page, "Compose", {.padding = Insets::All(12)});
  const auto row = kit::Row(bar, "Row");
  kit::IconButton(row, "Attach",
                  {.icon = "camera", .onClick = {chat, &HelpDeskChatController::AllegaSchermata}});
  const auto input =
      kit::TextField(row, "Input",
                     {.placeholder = "HelpDesk_Placeholder", .limit = 1000, .lines = 3})
          .Grow();
  chat.messageText = input;
  const auto send = kit::IconButton(row, "Send",
                                    {.icon = "send",
                                     .hue = kit::Hue::Green,
                                     .onClick = {chat, &HelpDeskChatController::InviaMessaggio}});
  // The rule sits on the send button and hears each change of the input, apart from the chat's
  // controller, which handles the press.
  auto& sendRule = send.node.Add<HelpDeskChatButtonController>();
  sendRule.okButton = send;
  input->onValueChanged.Subscribe(sendRule, &HelpDeskChatButtonController::OnTextChanged);
}

void BuildViewer(Node screen) {
  const auto layer = kit::Layer(screen, "Viewer");
  // The component is on the outer layer and is given the inner one as its content, so the content
  // can be hidden without turning off the node that the component lives on.
  auto& viewer = layer.Add<HelpDeskUploadedImage>();
  const auto content = kit::Layer(layer, "Content");
  viewer.content = content;
  // Added before the picture and the close button, so it lies beneath them.
  kit::Dimmer(content);
  viewer.image = kit::Picture(content, "Picture", "ui/kit/popup");
  kit::IconButton(content, "CloseViewer",
                  {.icon = "close", .onClick = {viewer, &HelpDeskUploadedImage::Hide}})
      .At(anchor::kTopRight, {-70, -70});
}

}  // namespace

void BuildHelpDeskPanel(Node panel) {
  // Has to come first: the frame's Back handler and both pages refer to it.
  auto& root = panel.Add<HelpDeskRootController>();
  const auto frame = kit::PanelFrame(
      panel, {.title = "HelpDesk_Title", .onBack = {root, &HelpDeskRootController::OnBack}});
  frame.screen.Add<ui::NewContainerManager>();  // the chat's input stays above the banner
  const auto faqs = kit::Column(frame, "Faq").Grow();
  root.faqsPage = faqs;
  BuildFaqPage(root, faqs);
  const auto chat = kit::Column(frame, "Chat").Grow();
  // Both pages are built at once. The root's Start then calls SetPage, which turns the chat off
  // until it is asked for.
  root.chatPage = chat;
  BuildChatPage(root, chat);
  // Belongs to the screen and not to a page, so changing pages does not hide it.
  root.spinner = kit::Spinner(frame.screen, "Sending").Hidden().node;
  // Built last, so an opened picture lies over the pages.
  BuildViewer(frame.screen);
}

void AddHelpDeskInitializer(AppBuilder& app) {
  app.AddServiceObject("HelpDeskConfigInitializer", [](Node node) {
    // The sets hold build functions and not nodes, so making them here creates nothing on the
    // screen.
    node.Add<HelpDeskConfigInitializer>().configs = {FullSet(), RestrictedSet()};
  });
}

}  // namespace tresk::support
