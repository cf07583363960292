<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AuditLogCmd</name>
    <message>
        <source>Audit
Log</source>
        <translation>审计
日志</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Audit Log</source>
        <translation>审计日志</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::log_view::NrvnAuditLogForm</name>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Peer IP</source>
        <translation>对端 IP</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>时间戳</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>local log can not be closed</source>
        <translation>本地日志不能关闭</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Audit Log</source>
        <translation>审计日志</translation>
    </message>
    <message>
        <source>Get Log</source>
        <translation>获取日志</translation>
    </message>
    <message>
        <source>Load Log</source>
        <translation>加载日志</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>保存日志</translation>
    </message>
</context>
</TS>
