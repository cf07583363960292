/*
 * Builds a resizable dialog in code, two nested layouts around one read-only text area, and shows
 * the text handed to setText.
 */
#include "config_tool/plugin/nrvn_show_config_form.h"

#include <QCoreApplication>
#include <QTextEdit>
#include <QVBoxLayout>

NrvnShowConfigForm::NrvnShowConfigForm(QWidget* parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NrvnShowConfigForm"));
    resize(590, 479);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto* inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(6);
    // Owned by the dialog as its parent, so the member pointer needs no delete.
    textEdit_ = new QTextEdit(this);
    textEdit_->setObjectName(QStringLiteral("textEdit"));
    textEdit_->setReadOnly(true);
    inner->addWidget(textEdit_);
    outer->addLayout(inner);
    setWindowTitle(QCoreApplication::translate("NrvnShowConfigForm", "NrvnShowConfigForm"));
    QMetaObject::connectSlotsByName(this);
}

void NrvnShowConfigForm::setText(const QString& text)
{
    // Replaces the former text. QTextEdit::setText picks plain or rich text by looking at the
    // content; setPlainText would skip that guess.
    textEdit_->setText(text);
}
